/*
 * Builds the crossword window from its stored layout, one family of controls after another: text
 * cells, frames, the check boxes inside them, labels, images, and the menus on a bar drawn inside
 * the window. Each focusable control's tab index is gathered as it is made and applied once all
 * exist. Key preview is on, so the window's key handlers see keys before the focused cell does.
 */
#include "main_window/main_window.h"

#include "toolkit/builder.h"
#include "toolkit/check_box.h"
#include "toolkit/frame.h"
#include "toolkit/image_box.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

namespace main_window {

using toolkit::build;

MainWindow::MainWindow() : Window(mainLayout().window)
{
    const MainLayout& layout = mainLayout();
    setKeyPreview(true);
    std::vector<toolkit::TabStop> tabStops;

    for (std::size_t i = 0; i < text_.size(); ++i) {
        text_[i] = build(client(), layout.cells[i]);
        tabStops.emplace_back(layout.cells[i].tabIndex, text_[i]);
    }
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        frame_[i] = build(client(), layout.frames[i]);
        tabStops.emplace_back(layout.frames[i].tabIndex, frame_[i]);
    }
    for (std::size_t i = 0; i < check_.size(); ++i) {
        const toolkit::CheckBoxRecord& record = layout.checks[i];
        // Check boxes are made after the frames because each record picks its parent frame by
        // index into frame_.
        check_[i] = build(frame_[record.frame], record);
        tabStops.emplace_back(record.tabIndex, check_[i]);
    }
    for (std::size_t i = 0; i < label_.size(); ++i) {
        label_[i] = build(client(), layout.labels[i]);
        tabStops.emplace_back(layout.labels[i].tabIndex, label_[i]);
    }
    // Images take no tab stop, so they stay out of the tab order.
    for (std::size_t i = 0; i < image_.size(); ++i)
        image_[i] = build(client(), layout.images[i]);

    // Commands stand on the bar itself, which a native bar cannot show.
    menuBar()->setNativeMenuBar(false);
    for (std::size_t i = 0; i < menu_.size(); ++i)
        menu_[i] = build(menuBar(), layout.menu[i]);

    // The order is set only after every control exists, and the focus is given only after that.
    toolkit::setTabOrder(std::move(tabStops));
    Text(1)->setFocus();
}

} // namespace main_window
