// The perpetual-calendar window "万年历": one Gregorian month as 37 cells of Sunday-first
// weeks under one row of weekday names, each a day number over its lunar text (DateCn.h), the
// year's animal and the star sign of the selected day; year (1901-2050) and month steppers that
// stop at their ends, the wheel and the keys (PageUp and PageDown a month, with Shift a year;
// the arrows a day or a week; Home today; Enter the day's almanac), a "今天" button, a
// remembered day number, a highlight box, and under the grid what the selected day suits and
// avoids with "查看黄历", which (as a double-click on a day) closes the window asking for that
// day's almanac. It closes when it loses activation. Shown modally; the main window destroys
// the previous instance at every opening.
#pragma once

#include <QDialog>
#include <QToolButton>
#include <optional>

#include "base/CivilDate.h"

class QLabel;
class QFrame;

// A pair of arrow buttons holding a position between two limits, as the window's steppers:
// an arrow at a limit does nothing (no wrap), and `clicked` follows every change.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    // `unit` names its arrows for a screen reader: 下一年, 上一年.
    UpDown(QWidget* parent, const char* name, const QString& unit, int minimum, int maximum);
    int Position() const { return m_position; }
    void SetPosition(int position);
    void Step(int by);  // one arrow press

  signals:
    void clicked();

  private:
    int m_position, m_minimum, m_maximum;
};

class TFRM_Date : public QDialog {
    Q_OBJECT
  public:
    explicit TFRM_Date(QWidget* parent = nullptr);

    qinghe::CivilDate SelectedDate() const { return m_selected; }
    // Draws the month of `date` with that day selected.
    void DrawMonth(const qinghe::CivilDate& date);
    // The day whose almanac the user asked for when the window closed, if any.
    std::optional<qinghe::CivilDate> AlmanacAskedFor() const { return m_almanacAskedFor; }

  public slots:
    void Label17Click();      // the month number: shows the month stepper
    void Label1Click();       // the year: shows the year stepper
    void UpDown1Click();      // year stepped
    void UpDown2Click();      // month stepped
    void StaticText1Click();  // "今天"
    void DayClick(int cell);  // a day number or lunar text of a cell (1..37)
    void OpenAlmanac();       // "查看黄历": close, asking for the selected day's almanac

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void FormShow();
    void MoveHighlight(int cell, bool lunar);
    void GoTo(const qinghe::CivilDate& date);  // draws it, steppers and remembered day following
    void StepMonths(int months);
    void ShowAlmanacLine();

    QLabel* m_days[37] = {};           // day numbers, cell 1 at index 0
    QLabel* m_lunar[37] = {};          // lunar texts
    QLabel* m_year = nullptr;          // Label1
    QLabel* m_month = nullptr;         // Label17
    QLabel* m_bigYear = nullptr;       // Label20
    QLabel* m_bigMonth = nullptr;      // Label16
    QLabel* m_animal = nullptr;        // Label21
    QLabel* m_sign = nullptr;          // Label22
    QFrame* m_highlight = nullptr;     // Shape2
    UpDown* m_yearStepper = nullptr;   // UpDown1
    UpDown* m_monthStepper = nullptr;  // UpDown2
    QLabel* m_almanac = nullptr;       // DayAlmanac
    qinghe::CivilDate m_selected;
    int m_rememberedDay = 1;
    int m_wheel = 0;  // the wheel's turn not yet worth a month (120 a notch)
    std::optional<qinghe::CivilDate> m_almanacAskedFor;
};
