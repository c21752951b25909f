#include "app/file_drop_filter.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace {

// The file a drag brings, when it brings exactly one file of this computer and
// may leave it where it is. While a dialog is up nothing may be loaded.
std::optional<QString> droppableFile(const QDropEvent& event)
{
    const QMimeData* data = event.mimeData();
    if (QApplication::activeModalWidget() || !event.possibleActions().testFlag(Qt::CopyAction) || !data ||
        !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    QString path = urls.front().toLocalFile();
    if (QFileInfo(path).isDir())
        return std::nullopt;
    return path;
}

} // namespace

FileDropFilter::FileDropFilter(QWidget& window) : QObject(&window)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->acceptDrops() && control->window() == &window)
            control->installEventFilter(this);
    }
}

// A drag the filter does not take goes on to the control, which may take its text.
bool FileDropFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
        return takeFileDrag(static_cast<QDropEvent&>(*event));
    return QObject::eventFilter(watched, event);
}

// A drag that is taken is taken as a copy: a move would have the program the
// file came from delete it.
bool FileDropFilter::takeFileDrag(QDropEvent& event)
{
    const auto file = droppableFile(event);
    if (!file) {
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    if (event.type() == QEvent::Drop)
        emit fileDropped(*file);
    return true;
}
