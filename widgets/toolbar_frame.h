#pragma once

class QEvent;
class QWidget;

// Window managers such as openbox draw minimise and maximise buttons on any
// dialog whatever it asks, and minimising it hides the main window with it;
// they draw none on a toolbar, but give a toolbar no focus of their own, so
// the window activates itself where it wants the keys. Qt makes the window
// afresh at each showing and sets its type only when the attribute changes:
// called with each of the window's events, this asks for a toolbar's frame
// every time.
void askForToolbarFrame(QWidget& window, const QEvent& event);

// Makes `dialog` a toolbar to the window manager at every showing, active as
// it shows, and gives the activation back to the window that was active
// before it as it goes, which openbox, after a dialog, did not (the keys of
// the main window then reached nothing). The dialogs made over it later, such
// as the questions of Qt's file dialog, get the same.
void frameAsToolbar(QWidget& dialog);
