/*
 * Carries out the command line's work on glyphs without a window: exporting them to a file,
 * importing them into a copy of an image, or listing where fonts may lie. asksForGlyphCommand
 * looks through the raw arguments to tell whether such work is wanted. runGlyphCommand then reads
 * them into a GlyphRequest, checks that request, loads the image and passes both to the export,
 * the import or the font search. Each step that fails ends the command with a refusal naming the
 * reason, and the checks of the request come before the image is loaded.
 */
#include "app/glyph_command.h"

#include "app/file_messages.h"
#include "app/font_file_import.h"
#include "app/font_listing.h"
#include "app/glyph_picture.h"
#include "app/local_path.h"
#include "app/option_names.h"
#include "base/file_access.h"
#include "document/image_files.h"
#include "glyphs/font_export.h"
#include "glyphs/font_finder.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>
#include <variant>

namespace {

constexpr QLatin1StringView ExportOption("export");
constexpr QLatin1StringView FindFontsOption("find-fonts");
constexpr QLatin1StringView ImportOption("import");
constexpr QLatin1StringView OutputOption("output");
constexpr QLatin1StringView OffsetOption("offset");
constexpr QLatin1StringView LayoutOption("layout");
constexpr QLatin1StringView CountOption("count");
constexpr QLatin1StringView ColumnsOption("columns");
constexpr QLatin1StringView GfxOption("gfx");

// One list serves three uses: the parser that reads the request, the parser given to
// addGlyphCommandOptions and the search in asksForGlyphCommand. An option added here is therefore
// known to all three, but readRequest must still read its value.
QList<QCommandLineOption> glyphOptions()
{
    return {
        {ExportOption,
         QStringLiteral("Writes glyphs of FILE to OUT, by its extension: a PNG of --count glyphs from --offset, a "
                        "pixel a bit (.png), or the layout's font as BDF 2.1 (.bdf), PSF2 (.psf) or a C header (.h), "
                        "and ends."),
         QStringLiteral("OUT")},
        {ImportOption,
         QStringLiteral("Writes a copy of FILE with the glyphs' bits taken from a PNG, or with a font's glyphs (.bdf, "
                        ".pcf, .psf, .psfu, also .gz) written at their codes' glyphs, and ends."),
         QStringLiteral("IN")},
        {FindFontsOption,
         QStringLiteral("Lists where fonts may lie in FILE, best first, a line each: offset, layout, glyphs and "
                        "confidence, tab-separated, as --offset, --layout and --count take them; and ends."),
         QStringLiteral("FILE")},
        {OutputOption, QStringLiteral("Where --import writes the copy; it may be FILE itself."), QStringLiteral("NEW")},
        {OffsetOption, QStringLiteral("Where the first glyph starts in FILE, in hexadecimal (default 0)."),
         QStringLiteral("HEX")},
        {LayoutOption,
         QStringLiteral("The glyphs' layout as key=value pairs joined by commas: width, height, unit (8, 16, 32), "
                        "order (le, be), bits (msb, lsb), stride, next, pages, invert (default the main grid's); and "
                        "the font's code map: start (its first glyph's offset in hexadecimal, default --offset), "
                        "first (that glyph's code in hexadecimal, default 0), glyphs (default 256) and descent "
                        "(rows below the baseline, default 0)."),
         QStringLiteral("TEXT")},
        {CountOption,
         QStringLiteral("How many glyphs (default 1 for a PNG; for a font, the layout's glyphs); for --find-fonts, "
                        "how many lines at most (default 10)."),
         QStringLiteral("N")},
        {ColumnsOption, QStringLiteral("Glyphs a line of the PNG (default 16)."), QStringLiteral("C")},
        {GfxOption, QStringLiteral("With --export to a C header: Adafruit GFX's GFXfont and GFXglyph besides.")},
    };
}

QString fileRefusal(const QString& path, FileOutcome outcome)
{
    return path + QStringLiteral(": ") + messageFor(outcome).text;
}

// Whether the text is one to `most` digits of that base, and nothing else.
bool isDigits(const QString& text, int base, qsizetype most)
{
    // A character outside Latin-1 converts to 0 here and so is no digit.
    const auto isDigit = [base](QChar character) {
        const char digit = character.toLatin1();
        return (digit >= '0' && digit <= '9') ||
               (base == 16 && ((digit >= 'a' && digit <= 'f') || (digit >= 'A' && digit <= 'F')));
    };
    // Checked by hand because Qt's conversion to a number also takes signs, surrounding spaces
    // and, in base 16, a 0x prefix. The limit on the length keeps the number within 64 bits.
    return !text.isEmpty() && text.size() <= most && std::all_of(text.begin(), text.end(), isDigit);
}

// A whole number from 1 to INT32_MAX, or 0 when the text is none.
std::int64_t positiveIn(const QString& text)
{
    // Ten digits are as many as INT32_MAX has, and the largest such number, 9999999999, still fits
    // qint64. So 2147483647 is taken, while 2147483648 passes the digits but gives 0 on the next
    // line. A text of 0 gives 0 as well, which callers treat as a refusal.
    const qint64 value = isDigits(text, 10, 10) ? text.toLongLong() : 0;
    return value <= INT32_MAX ? value : 0;
}

// What the command line asks for, read and checked, or why it cannot be done.
struct GlyphRequest {
    bool findsFonts = false;
    std::int64_t fontLines = 0; // for --find-fonts
    bool exports = false;
    // Empty for an import and a font search, and also for an export whose extension is unknown,
    // which typeRefusal turns down.
    std::optional<GlyphFileType> type; // what --export's extension names
    bool gfx = false;
    QString picture; // OUT, or IN: a PNG or a font file
    QString output;  // NEW, for --import
    QString file;
    // Used for a PNG in either direction; a font's import takes its layout and offset from here
    // too.
    GlyphSheet sheet;
    FontGlyphs font; // the glyphs a font file takes
};

// Why a --count is none.
std::variant<GlyphRequest, QString> countRefusal(const QString& text)
{
    // The text comes back as the request's other alternative, so that a caller can return it as it
    // is.
    return QStringLiteral("--count '%1' is not a number of glyphs from 1 to %2.").arg(text).arg(INT32_MAX);
}

// --find-fonts reads FILE and takes how many lines to print, and nothing else.
std::variant<GlyphRequest, QString> fontsRequest(const QCommandLineParser& parser)
{
    for (const QLatin1StringView other : {OutputOption, OffsetOption, LayoutOption, ColumnsOption})
        if (parser.isSet(other))
            return QStringLiteral("--%1 goes with --export or --import; --find-fonts takes --count alone.").arg(other);
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("--find-fonts names its FILE; name no other.");
    // What is not set here keeps its default: no export, no type and no gfx, with which
    // typeRefusal lets the request pass.
    GlyphRequest request;
    request.findsFonts = true;
    request.file = parser.value(FindFontsOption);
    request.fontLines = parser.isSet(CountOption) ? positiveIn(parser.value(CountOption)) : DefaultFontLines;
    // positiveIn gives 0 for a text that is no count, and DefaultFontLines is not 0, so this
    // refuses a given --count alone.
    if (request.fontLines == 0)
        return countRefusal(parser.value(CountOption));
    return request;
}

std::variant<GlyphRequest, QString> readRequest(const QStringList& arguments)
{
    QCommandLineParser parser;
    addQtOptions(parser);
    parser.addOptions(glyphOptions());
    // parse() reports an error back, where Qt's process() would print it and end the program
    // itself.
    if (!parser.parse(arguments))
        return parser.errorText();

    GlyphRequest request;
    // Counted rather than tested one by one, so that none and more than one are refused alike.
    const int commands = (parser.isSet(ExportOption) ? 1 : 0) + (parser.isSet(ImportOption) ? 1 : 0) +
                         (parser.isSet(FindFontsOption) ? 1 : 0);
    if (commands != 1)
        return QStringLiteral("Give one of --export, --import or --find-fonts.");
    // This goes before the checks below because --find-fonts carries its FILE as its own value,
    // while the other two commands name it as a separate argument.
    if (parser.isSet(FindFontsOption))
        return fontsRequest(parser);
    request.exports = parser.isSet(ExportOption);
    request.picture = parser.value(request.exports ? ExportOption : ImportOption);
    if (request.exports && parser.isSet(OutputOption))
        return QStringLiteral("--output goes with --import; --export writes its own file.");
    if (!request.exports && !parser.isSet(OutputOption))
        return QStringLiteral("--import needs --output NEW, where the copy goes.");
    request.output = parser.value(OutputOption);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return QStringLiteral("Name one FILE, the image the glyphs are in.");
    request.file = files.front();
    // An unknown extension is not refused yet: the type stays empty until typeRefusal.
    if (request.exports)
        request.type = glyphFileTypeOf(request.picture.toStdString());
    request.gfx = parser.isSet(GfxOption);

    GlyphSheet& sheet = request.sheet;
    const QString offset = parser.value(OffsetOption);
    // Eight hexadecimal digits reach FFFFFFFF, which the 64-bit offset holds without a sign. An
    // --offset given with an empty text is refused, while one left out converts to 0 below.
    if (parser.isSet(OffsetOption) && !isDigits(offset, 16, 8))
        return QStringLiteral("--offset '%1' is not an offset of 1 to 8 hexadecimal digits.").arg(offset);
    sheet.offset = offset.toLongLong(nullptr, 16);
    const std::string layoutText = parser.value(LayoutOption).toStdString();
    const ParsedLayout parsed = parseGlyphLayout(layoutText);
    if (!parsed.layout)
        return QStringLiteral("--layout: ") + QString::fromStdString(parsed.error) + QLatin1Char('.');
    sheet.layout = *parsed.layout;
    // 1 is the count for a PNG; whether --count was given matters again for the font below.
    sheet.count = parser.isSet(CountOption) ? positiveIn(parser.value(CountOption)) : 1;
    if (sheet.count == 0)
        return countRefusal(parser.value(CountOption));
    const std::int64_t columns = parser.isSet(ColumnsOption) ? positiveIn(parser.value(ColumnsOption)) : 16;
    if (columns == 0)
        return QStringLiteral("--columns '%1' is not a number of glyphs from 1 to %2.")
            .arg(parser.value(ColumnsOption))
            .arg(INT32_MAX);
    // A line is never wider than the glyphs there are: 5 glyphs at the default of 16 columns make
    // 5 columns, and 100 glyphs keep 16.
    sheet.columns = std::min(columns, sheet.count);
    // The font takes its count from the layout unless --count was given. Copying sheet.count in
    // every case would cut a font to one glyph when the option is left out.
    request.font = fontGlyphs(sheet.layout, sheet.offset);
    if (parser.isSet(CountOption))
        request.font.count = sheet.count;
    // The size matters here for an export to PNG alone; a font file does not use the sheet, and an
    // import has no type, so the comparison fails for both.
    if (const auto tooLarge = sheetTooLarge(sheet); tooLarge && request.type == GlyphFileType::Png)
        return QString::fromStdString(*tooLarge);
    return request;
}

// Writing over the file a command reads from would lose what it reads.
std::optional<QString> outputOverItsSource(const GlyphRequest& request)
{
    // A font search writes no file, so there is nothing to overwrite.
    if (request.findsFonts)
        return std::nullopt;
    if (request.exports && sameFile(localPath(request.picture), localPath(request.file)))
        return QStringLiteral("%1 is the image %2 itself; write the glyphs to another file.")
            .arg(request.picture, request.file);
    // The output is compared with IN but not with FILE: the copy may replace FILE, which
    // runGlyphCommand has loaded before importGlyphs saves.
    if (!request.exports && sameFile(localPath(request.output), localPath(request.picture)))
        return QStringLiteral("--output %1 is the %2 %3 itself; write the copy to another file.")
            .arg(request.output, isFontFileName(request.picture) ? QStringLiteral("font") : QStringLiteral("PNG"),
                 request.picture);
    return std::nullopt;
}

// The file --export names must be of a type the program writes, and --gfx
// goes with a header alone.
std::optional<QString> typeRefusal(const GlyphRequest& request)
{
    if (request.exports && !request.type)
        return QStringLiteral("--export ") + QString::fromStdString(unknownTypeRefusal(request.picture.toStdString()));
    // An import has an empty type, which differs from CHeader, so --gfx is refused there as well.
    if (request.gfx && request.type != GlyphFileType::CHeader)
        return QStringLiteral("--gfx goes with --export to a C header (.h).");
    return std::nullopt;
}

CommandAnswer exportFontFile(const GlyphRequest& request, const FontImage& image)
{
    // The type is read without a test, so typeRefusal must have passed the request first;
    // runGlyphCommand sees to that.
    const FontExport written = exportFont(request.font, image.bytes(), request.file.toStdString(), *request.type,
                                          {request.gfx}, localPath(request.picture), systemFiles());
    // A refusal means the font could not be exported as asked and carries its own words; an
    // outcome other than Done is worded from the file messages, with the path before it.
    if (written.refusal)
        return refusalAnswer(QString::fromStdString(*written.refusal));
    if (written.outcome != FileOutcome::Done)
        return refusalAnswer(fileRefusal(request.picture, written.outcome));
    // An empty answer has no text and exit code 0, so a successful command prints nothing.
    return {};
}

CommandAnswer exportGlyphs(const GlyphRequest& request, const FontImage& image)
{
    // Any type but PNG is a font's, written from request.font rather than from the sheet.
    if (request.type != GlyphFileType::Png)
        return exportFontFile(request, image);
    const SheetExport written =
        exportGlyphSheet(request.sheet, image.bytes(), request.file, localPath(request.picture), systemFiles());
    if (!written.refusal.isEmpty())
        return refusalAnswer(written.refusal);
    if (written.outcome != FileOutcome::Done)
        return refusalAnswer(fileRefusal(request.picture, written.outcome));
    return {};
}

CommandAnswer importGlyphs(const GlyphRequest& request, FontImage& image)
{
    // The file's name alone decides how it is read: glyphs.bdf.gz goes in as a font, and any name
    // that isFontFileName does not know goes in as a picture.
    const GlyphImport taken = isFontFileName(request.picture)
                                  ? planFontFileImport(request.sheet.layout, request.sheet.offset, request.picture,
                                                       image.bytes(), request.file, systemFiles())
                                  : planPictureImport(request.sheet, request.picture, image.bytes(), request.file);
    // A refusal ends the import before a byte is changed or a file is written.
    if (!taken.refusal.isEmpty())
        return refusalAnswer(taken.refusal);
    // The indexes were planned against these same bytes, so the image must not be resized or
    // replaced between the plan and this loop. The change is made in memory; FILE itself changes
    // only when --output names it.
    for (const ByteWrite& write : taken.writes)
        image.bytes()[write.index] = write.value;
    const FileOutcome saved = saveImage(image, localPath(request.output), systemFiles());
    if (saved != FileOutcome::Done)
        return refusalAnswer(fileRefusal(request.output, saved));
    return {};
}

} // namespace

void addGlyphCommandOptions(QCommandLineParser& parser)
{
    parser.addOptions(glyphOptions());
}

bool asksForGlyphCommand(int argc, const char* const* argv)
{
    const QList<QCommandLineOption> options = glyphOptions();
    // Index 0 is the program's own name.
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // What follows -- is file names, even where one looks like an option.
        if (argument == "--")
            return false;
        const auto name = optionName(argument);
        // Any option of the list counts, not just the three commands. With --offset 10 and no
        // command the answer is true, and readRequest then tells the user which commands to give.
        for (const QCommandLineOption& option : options)
            if (name == option.names().constFirst().toStdString())
                return true;
    }
    return false;
}

CommandAnswer runGlyphCommand(const QStringList& arguments)
{
    // The reason and the request below point into this variant, so it has to live to the end of
    // the function.
    const auto read = readRequest(arguments);
    if (const auto* reason = std::get_if<QString>(&read))
        return refusalAnswer(*reason);
    const auto& request = std::get<GlyphRequest>(read);
    // The order decides which reason the user sees when several apply: an output over its source
    // comes before an unsuitable type, and both before an image that cannot be loaded.
    if (const auto refusal = outputOverItsSource(request))
        return refusalAnswer(*refusal);
    if (const auto refusal = typeRefusal(request))
        return refusalAnswer(*refusal);
    // Not const, since an import writes into the loaded bytes before saving them.
    LoadedImage loaded = loadImage(localPath(request.file), systemFiles());
    if (loaded.outcome != FileOutcome::Done)
        return refusalAnswer(fileRefusal(request.file, loaded.outcome));
    // This comes before the choice below, where a request that does not export is taken for an
    // import.
    if (request.findsFonts)
        return fontListing(findFonts(loaded.image.bytes()), request.fontLines);
    return request.exports ? exportGlyphs(request, loaded.image) : importGlyphs(request, loaded.image);
}
