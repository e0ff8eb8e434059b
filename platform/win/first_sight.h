#pragma once
// Widgets that only the user's eyes need, made when they can first be seen. Laying out
// text loads the font database, the largest single cost of a start-up; a window that
// stays hidden or minimised (a run from the command line) never pays it.

#include <functional>

class QWidget;

// Runs `action` once, as soon as the window holding `widget` is visible and not
// minimised: at once when it is already, else when it is first shown or restored.
// Nothing runs if `widget` goes away first.
void WhenFirstSeen(QWidget& widget, std::function<void()> action);
