#pragma once

#include "view/image_overview.h"
#include "editor/locked_bytes.h"

#include <QImage>
#include <QWidget>

#include <cstddef>
#include <cstdint>

// A thin vertical strip that shows the whole image, one pixel for each run of
// its bytes from the top down, lighter the more of the run's bits are set,
// with the part a window shows framed. A large image's summary is counted on
// a thread of its own, so the window answers meanwhile; the strip shows the
// window's face until it arrives. A left press or drag asks for a jump to the
// byte under the pointer. It keeps no fact of the image's own: the window
// tells it what changed.
class OverviewStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 12;

    // The image must outlive the strip.
    explicit OverviewStrip(const LockedBytes& image, QWidget* parent = nullptr);

    // The image was replaced: it is summarised anew.
    void showImage();
    // The image's bytes from `first` up to `end` changed.
    void showBytes(std::size_t first, std::size_t end);
    // The window shows `count` bytes from `offset`.
    void showPart(std::int64_t offset, std::int64_t count);

    QSize sizeHint() const override;

    // What assistive technology reads of it, as a slider (OverviewStripAccessible).
    std::int64_t shownOffset() const { return shownOffset_; }
    std::int64_t imageSize() const { return static_cast<std::int64_t>(image_.bytes().size()); }
    // Asks for a jump to `byte`, as a press on it does.
    void requestJump(std::int64_t byte);

signals:
    void jumpRequested(std::int64_t byte);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Begins the summary for the strip's size; a hidden strip waits until shown.
    void summarise();
    void takeCounts(OverviewCounts counts);
    // Paints the pixels from `first` up to `end` into the picture.
    void paintPixels(std::size_t first, std::size_t end);
    // The pixel rows that hold the part shown, framed by one row more above and below.
    QRect shownRows() const;
    void jumpTo(QPoint at);

    const LockedBytes& image_;
    ImageOverview overview_;
    // The summary as painted: the strip stretches it while a new size's is counted.
    QImage picture_;
    std::int64_t shownOffset_ = 0;
    std::int64_t shownCount_ = 0;
};
