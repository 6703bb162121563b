// The boy-or-girl table window "生男生女": opened modeless from the main window's menu,
// one more window at each opening, each living until the user closes it. A calculator over the
// table, with the note that it is folk belief.
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;

// The table as the window shows it: the header "年龄 1月 … 12月", then one line per age
// from 18 to 45, the columns padded with blanks.
QString BoyOrGirlTableText();

class TFrm_NanNv : public QWidget {
    Q_OBJECT
  public:
    explicit TFrm_NanNv(QWidget* parent = nullptr);

  public slots:
    void ShowAnswer();  // the table's answer for the age and month chosen
    void Reckon();      // "推算": the age and month of the mother's birthday and the conception

  private:
    QComboBox* m_age = nullptr;         // CBAge
    QComboBox* m_month = nullptr;       // CBMonth
    QLabel* m_answer = nullptr;         // LabelAnswer
    QDateEdit* m_motherBorn = nullptr;  // MotherBorn
    QDateEdit* m_conceived = nullptr;   // Conceived
};
