#pragma once
// Scrolling a long options page with the wheel must not change the combo or
// spin box that happens to pass under the pointer. Such boxes take the wheel
// only while they have the focus (a click or Tab gives it); otherwise the
// wheel goes on to the page, which scrolls.

class QWidget;

// Guards every combo and spin box inside `root`, the ones there now; call
// again after a page adds boxes. Guarding a box twice does no harm.
void GuardWheelOfBoxes(QWidget* root);
