#pragma once

#include <QObject>
#include <QString>

class QDropEvent;
class QWidget;

// Takes a drag that brings one local file over a window or any of its
// controls, and reports the file on its drop. The window refuses every other
// drag; its controls that take drops of their own keep those, and would
// otherwise take a file's name as text.
class FileDropFilter : public QObject {
    Q_OBJECT

public:
    // Watches `window` and those of its controls that take drops now; the
    // controls of its other windows, such as a dialog's field, keep their own.
    explicit FileDropFilter(QWidget& window);

signals:
    void fileDropped(const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the drag was taken.
    bool takeFileDrag(QDropEvent& event);
};
