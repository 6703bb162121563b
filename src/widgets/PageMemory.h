// Keeps the pages between runs: each page's boxes (every named line edit, list box, tick and
// choice), the kept lists and the chosen poems, in the store of generation/KeptStore. The
// store is read once and restored into the pages; from then on it is written whole whenever
// one of them changes, so that a crash or a power cut loses nothing that was shown. A damaged
// store is set aside (renamed) with a message, never emptied.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <vector>

#include "generation/KeptStore.h"

class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace qinghe {

class PageMemory : public QObject {
  public:
    struct Page {
        QWidget* page;      // its objectName names it in the store
        QListWidget* kept;  // its kept list (已选名字), or null
    };
    PageMemory(QObject* parent, std::vector<Page> pages, QPlainTextEdit* poems,
               std::filesystem::path store);

    // Writes the store now (also done on every change); false when it cannot be written,
    // which is said once until a write succeeds again.
    bool Save();

  private:
    void Restore(const KeptState& state);
    void Watch();
    static std::vector<QWidget*> Boxes(QWidget* page);

    std::vector<Page> m_pages;
    std::vector<std::vector<QWidget*>> m_boxes;  // each page's, found once
    QPlainTextEdit* m_poems;
    std::filesystem::path m_store;
    bool m_restoring = false;
    bool m_neverWrite = false;  // a damaged store that could not be set aside
    bool m_said = false;        // a failed write was reported; said again after a success
};

}  // namespace qinghe
