// 五行喜用 of a naming page: on by default while the birth boxes hold a birth that can be
// charted, with the favoured elements and why beside it ("喜用：金 土（身强，取官杀、财）"); off
// with the reason when they do not ("出生信息有误，五行喜用未用：'2025-2-30' is not a valid
// date"), and back as the user left it once they do again. A tick the user takes off stays off.
// Elements ticked by hand in the page's element boxes are the favoured ones, whatever the birth.
#pragma once

#include <QObject>
#include <QTimer>

class QCheckBox;
class QLabel;

namespace qinghe {

class BirthBoxes;
struct ElementBoxes;

class FavouredNote : public QObject {
  public:
    FavouredNote(QObject* parent, const BirthBoxes& boxes, QCheckBox* tick, QLabel* note);

    // Charts the boxes now and sets the tick and the note (also done a moment after a change).
    void Update();
    // The page's 第一字/第二字五行 boxes, which when ticked stand for the chart.
    void FollowElementBoxes(const ElementBoxes (&groups)[2]);

  private:
    const BirthBoxes& m_boxes;
    QCheckBox* m_tick;
    QLabel* m_note;
    const ElementBoxes* m_elements = nullptr;  // two groups
    QTimer m_pause;
    bool m_wanted;           // the user's own choice of the tick
    bool m_setting = false;  // the tick set here, not by the user
};

}  // namespace qinghe
