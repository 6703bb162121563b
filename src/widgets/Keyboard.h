// The keyboard on a page or a window: Tab goes through the controls in the order they are seen
// (row by row, left to right), and Enter in a box starts the page's main action.
#pragma once

class QAbstractButton;
class QWidget;

namespace qinghe {

// Orders `page`'s focus chain by the controls' places, each time the page is shown (its rows
// may have changed with the mode or the window's width).
void OrderTabsByPlace(QWidget* page);

// Enter or Return in a box, a list to choose from or a tick of `page` clicks `action`, as a
// click on it would; an open drop-down list still takes its Enter first. `page` may be a box
// with an action of its own (a search box), set before its page's.
void StartOnEnter(QWidget* page, QAbstractButton* action);

}  // namespace qinghe
