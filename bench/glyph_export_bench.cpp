// --export of a whole 1 MiB image as 8 × 8 glyphs, a picture of 128 × 65536
// pixels, against the least a program can do for the same picture: read the
// file, spread its bits over a picture of that size and write it as a PNG with
// the same library, in the same palette.
#include "app/glyph_command.h"
#include "tests/support/temporary_folder.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int ImageBytes = 1 << 20;
constexpr int GlyphsALine = 16;
constexpr int PictureWidth = GlyphsALine * 8;
constexpr int PictureHeight = ImageBytes / GlyphsALine;

const TemporaryFolder& folder()
{
    static const TemporaryFolder made;
    return made;
}

const std::string& imageFile()
{
    static const std::string file = folder().write("image.bin", patternBytes(ImageBytes));
    return file;
}

void Baseline_ReadAndWritePng(benchmark::State& state)
{
    const QString out = QString::fromStdString(folder().path("baseline.png"));
    for (auto _ : state) {
        const auto bytes = readFile(imageFile());
        QImage picture(PictureWidth, PictureHeight, QImage::Format_Indexed8);
        picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgba(0, 0, 0, 0)});
        uchar* pixel = picture.bits();
        for (const std::uint8_t byte : bytes)
            for (int bit = 7; bit >= 0; --bit)
                *pixel++ = static_cast<uchar>(byte >> bit & 1);
        if (!picture.save(out, "PNG")) {
            state.SkipWithError("the PNG was not written");
            break;
        }
    }
}

void ExportGlyphs(benchmark::State& state)
{
    const QStringList arguments = {"kavrel-font-editor",
                                   "--export",
                                   QString::fromStdString(folder().path("glyphs.png")),
                                   "--layout",
                                   "width=8,height=8,unit=8",
                                   "--count",
                                   QString::number(ImageBytes / 8),
                                   QString::fromStdString(imageFile())};
    for (auto _ : state) {
        if (runGlyphCommand(arguments).exitCode != 0) {
            state.SkipWithError("the export failed");
            break;
        }
    }
}

// The machine is shared: the median of five repetitions stands for each.
BENCHMARK(Baseline_ReadAndWritePng)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(ExportGlyphs)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

} // namespace
