// The chart picture over a report (objectName: the report's name and "Picture"): hidden until
// a report with a chart is made, then as large as the picture in the report font, or down to
// half that size, scaled, when the window is short of room.
#pragma once

#include <QWidget>
#include <optional>

#include "chart/ChartFigure.h"

namespace qinghe {

class ChartPictureView : public QWidget {
  public:
    explicit ChartPictureView(QWidget* parent);

    // Shows the figure, or hides the picture without one.
    void SetFigure(std::optional<ChartFigure> figure);
    const std::optional<ChartFigure>& Figure() const { return m_figure; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint() / 2; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<ChartFigure> m_figure;
};

}  // namespace qinghe
