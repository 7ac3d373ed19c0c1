/*
 * Prints a hex view to a PDF through the application's printer and checks the result by turning
 * the PDF back into text or an image. The fixture lays out a hidden view and points the printer at
 * a temporary directory; tests then fill the document, shape the page and send print commands to
 * the view. Answers for modal dialogs have to be queued before the command, because the dialog
 * runs inside it. Several tests also check that the screen layout and selection survive printing.
 * One test skips the printer and draws on an image through the begin, print and end calls.
 */
#include "view/ViewPrinting.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "DocBytes.h"
#include "ScriptedResponder.h"
#include "SettingsFixture.h"
#include "ViewTestAccess.h"
#include "ZeroDocument.h"
#include "app/BynexApp.h"
#include "app/ViewCommands.h"
#include "app/options/OptionsSheet.h"
#include "core/res/CommandIds.h"
#include "core/view/PrintInfo.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
class ViewPrintingTest : public SettingsFixture {
protected:
    // With 16 bytes per line and six offset digits a line takes 6 + 2 + 3 * 16 + 1 + 16 = 73
    // columns.
    ViewPrintingTest()
        : SettingsFixture(16, 6)
    {
    }
    void SetUp() override
    {
        view.resize(600, 400);
        // A hidden widget gets its resize event only when it is shown, so the layout has to be
        // calculated by hand here.
        ViewTestAccess::RecalcLayout(view);
        pdf = dir.filePath("out.pdf");
        // The printer is reached through App() and not owned by the fixture, so the settings that
        // tests change in it are put back to known values before each test.
        QPrinter& printer = App().Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPrintRange(QPrinter::AllPages);
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }
    // Repeats the alphabet from offset 0, so the hex pairs run from 41 to 5a and every byte is
    // printable. A failed assertion leaves only this helper; the calling test runs on.
    void Fill(std::int32_t size)
    {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        for (std::int32_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>('A' + i % 26);
        ASSERT_TRUE(SetDocBytes(doc, bytes));
    }

    // A page that holds `lines` whole lines of the print font and half of one more.
    void SetPageLines(int lines, double widthPoints = 595)
    {
        // Page height is worked out in points from the font's height in device pixels. At 1200
        // dots per inch, a line of 200 pixels is 12 points, so 60 lines give 60.5 * 12 = 726
        // points. The spare half line absorbs rounding without making room for another whole line.
        QPrinter& printer = App().Printer();
        const QFontMetrics fm(PrintFontFor(printer, view), &printer);
        const double lineHeight = fm.height() + std::max(0, fm.leading());
        const double toPoints = 72.0 / printer.resolution();
        const QSizeF size(widthPoints, (lines + 0.5) * lineHeight * toPoints);
        // ExactMatch keeps the odd size from being replaced by a standard page size that lies
        // close to it.
        printer.setPageSize(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }

    // Print with the dialog, answered with OK.
    void PrintWithDialog()
    {
        // The answer is queued first, since the dialog opens and closes within the OnCmdMsg call
        // below.
        responder.AnswerDialog([](QDialog& d) {
            EXPECT_TRUE(qobject_cast<QPrintDialog*>(&d));
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT));
    }

    // The pages of the printed file as text.
    QStringList Pages()
    {
        const QString text = dir.filePath("out.txt");
        // The program must be on the path; execute() returns a negative value when it cannot be
        // started, which fails the check. EXPECT is used because ASSERT does not compile in a
        // function that returns a value.
        EXPECT_EQ(QProcess::execute("pdftotext", { "-layout", pdf, text }), 0);
        QFile file(text);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // pdftotext ends each page with a form feed, so splitting leaves an empty entry after the
        // last page. It is dropped below to make the list size equal the page count.
        QStringList pages = QString::fromUtf8(file.readAll()).split('\f');
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
            pages.pop_back();
        return pages;
    }

    // The page's lines with their blanks simplified, empty ones left out.
    // The first page rendered at 200 dots per inch: fine enough that a cell
    // holds solid areas whatever fixed font the machine has.
    QImage FirstPageImage()
    {
        const QString prefix = dir.filePath("page");
        // With -singlefile the output name is exactly the prefix plus ".png", without a page
        // number. A second call overwrites that file, but images returned earlier are already in
        // memory.
        EXPECT_EQ(QProcess::execute(
                      "pdftoppm", { "-png", "-r", "200", "-singlefile", "-f", "1", "-l", "1", pdf, prefix }),
            0);
        return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
    }

    // The spacing that pdftotext produces depends on font and page width; reducing each run of
    // blanks to one lets tests compare against fixed strings.
    static QStringList Lines(const QString& page)
    {
        QStringList lines;
        for (const QString& l : page.split('\n'))
            if (!l.trimmed().isEmpty())
                lines << l.simplified();
        return lines;
    }

    ScriptedResponder responder;
    QTemporaryDir dir;
    QString pdf;
    CBynexDoc doc;
    // Takes a pointer to doc and must therefore be declared after it: members are destroyed in
    // reverse order, so the view goes first.
    CBynexView view{ &doc, settings, ViewCommandMaps() };
};

TEST_F(ViewPrintingTest, HundredLinesOnSixtyLinePages)
{
    Fill(100 * 16 - 1);
    ViewTestAccess::State(view).layout.caretOffset = 40;
    // A copy, taken after the caret is set, so that printing cannot change the values compared
    // below.
    const LayoutState before = view.State().layout;
    SetPageLines(60);
    PrintWithDialog();
    const QStringList pages = Pages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(Lines(pages[0]).front().startsWith("000000 41 42 43")) << pages[0].toStdString();
    EXPECT_TRUE(Lines(pages[1]).front().startsWith("0003c0 ")) << pages[1].toStdString();
    EXPECT_TRUE(Lines(pages[1]).back().contains("__"));
    // The screen layout is back.
    EXPECT_FALSE(ViewTestAccess::Printing(view));
    EXPECT_EQ(view.State().layout.caretOffset, 40);
    EXPECT_EQ(view.State().layout.charWidth, before.charWidth);
    EXPECT_EQ(view.State().layout.visibleLines, before.visibleLines);
    EXPECT_EQ(view.State().layout.topLine, before.topLine);
}

// Whether some w x h block of the image is dark throughout, as an inverted
// cell is; glyph strokes and grid lines are thinner.
bool HasDarkBlock(const QImage& image, int w, int h)
{
    const int W = image.width(), H = image.height();
    // A summed-area table with an extra row and column of zeros: entry (y + 1, x + 1) counts the
    // dark pixels from the top left corner through (x, y). Any block's count then takes four
    // lookups, whatever its size.
    std::vector<int> sum((W + 1) * (H + 1), 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int dark = qGray(image.pixel(x, y)) < 80 ? 1 : 0;
            sum[(y + 1) * (W + 1) + x + 1]
                = dark + sum[y * (W + 1) + x + 1] + sum[(y + 1) * (W + 1) + x] - sum[y * (W + 1) + x];
        }
    // The block's count is the bottom right corner minus the top right and bottom left ones, plus
    // the top left, which was subtracted twice. A 6 x 3 block is dark throughout only when this
    // gives 18. An image that failed to load has no size, so the loop never runs and the result is
    // false.
    for (int y = 0; y + h <= H; ++y)
        for (int x = 0; x + w <= W; ++x)
            if (sum[(y + h) * (W + 1) + x + w] - sum[y * (W + 1) + x + w] - sum[(y + h) * (W + 1) + x]
                    + sum[y * (W + 1) + x]
                == w * h)
                return true;
    return false;
}

int YellowPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The comparison adds 1 or 0. The bounds accept near-pure yellow only, so white and
            // grey pixels are not counted.
            n += qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) < 60;
        }
    return n;
}

TEST_F(ViewPrintingTest, EmptyFileIsOnePageWithTheEndPosition)
{
    PrintWithDialog();
    const QStringList pages = Pages();
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = Lines(pages[0]);
    ASSERT_EQ(lines.size(), 1);
    // With no data the only line is the one of the end position, at offset 0.
    EXPECT_EQ(lines[0], "000000 __");
}

TEST_F(ViewPrintingTest, ScrolledViewPrintsFromTheFirstDigit)
{
    Fill(64);
    // Column 20 is where the pair of byte 4 starts: 6 + 2 + 3 * 4. The printed line is
    // nevertheless expected to begin with the pair of byte 0, and without an offset.
    ViewTestAccess::State(view).layout.firstColumn = 20;
    ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT_DIRECT));
    const QStringList lines = Lines(Pages().value(0));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith("41 42 43 44")) << lines[0].toStdString();
}

TEST_F(ViewPrintingTest, PageRangeChosenInTheDialog)
{
    Fill(100 * 16 - 1);
    SetPageLines(60);
    responder.AnswerDialog([](QDialog& d) {
        QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
        printer->setPrintRange(QPrinter::PageRange);
        // The document has two pages, so a range up to 5 must end at page 2 and give a single
        // printed page.
        printer->setFromTo(2, 5);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT));
    const QStringList pages = Pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(Lines(pages[0]).front().startsWith("0003c0 "));
}

// The last two pages of a 16 GiB document: page numbers and offsets beyond
// 32 bits; the offset column grows so that nine digits fill it and its gap.
TEST_F(ViewPrintingTest, PageRangeBeyondFourGiB)
{
    constexpr std::int64_t kSize = std::int64_t{ 16 } << 30;
    ASSERT_TRUE(SetZeroDocument(doc, kSize, { { kSize - 1, 'Z' } }));
    SetPageLines(60);
    // 2^34 bytes fill 2^30 lines, and the end position adds one; adding 59 before dividing rounds
    // up. That gives 17895698 pages, the last holding five lines.
    const std::int32_t pages = static_cast<std::int32_t>((kSize / 16 + 1 + 59) / 60);
    responder.AnswerDialog([pages](QDialog& d) {
        QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(pages - 1, pages);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT));
    const QStringList printed = Pages();
    ASSERT_EQ(printed.size(), 2);
    char first[32];
    // Page numbers count from 1, so the page before the last has pages - 2 pages of 60 lines ahead
    // of it. The multiplication runs in 64 bits; its result, 0x3fffffc00, would not fit in 32.
    std::snprintf(first, sizeof first, "%llx 00 ",
        static_cast<unsigned long long>(std::int64_t{ pages - 2 } * 60 * 16));
    EXPECT_TRUE(Lines(printed[0]).front().startsWith(first)) << printed[0].toStdString();
    const QStringList last = Lines(printed[1]);
    EXPECT_TRUE(last.contains("3fffffff0 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 5a ...............Z"))
        << printed[1].toStdString();
    EXPECT_EQ(last.back(), "400000000 __");
}

TEST_F(ViewPrintingTest, CancelledDialogPrintsNothing)
{
    Fill(100);
    responder.AnswerDialog([](QDialog&) { return int(QDialog::Rejected); });
    // The command counts as handled even when the user cancels.
    ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(ViewTestAccess::Printing(view));
}

TEST_F(ViewPrintingTest, PrinterThatCannotStartIsReported)
{
    Fill(100);
    // The directory does not exist, so the output file cannot be created and the print job fails
    // to start.
    App().Printer().setOutputFileName(dir.filePath("missing/out.pdf"));
    ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT_DIRECT));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, "The print job could not be started.");
    EXPECT_FALSE(ViewTestAccess::Printing(view));
    EXPECT_EQ(view.BytesPerLine(), 16);
}

TEST_F(ViewPrintingTest, SelectionPrintsHighlightedWithoutMarker)
{
    Fill(64);
    ViewTestAccess::State(view).layout.caretOffset = 20;
    ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT_DIRECT));
    // Read before the second print, which writes to the same output file.
    const QImage plain = FirstPageImage();
    EXPECT_TRUE(HasDarkBlock(plain, 6, 3)) << "the marker cell of the caret";
    EXPECT_EQ(YellowPixels(plain), 0);

    view.SelectRange(3, 10);
    ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT_DIRECT));
    const QImage selected = FirstPageImage();
    EXPECT_FALSE(HasDarkBlock(selected, 6, 3));
    EXPECT_GT(YellowPixels(selected), 100);
    EXPECT_TRUE(view.State().selection.selectionActive);
    // Printing must leave the selection as it was, both ends included.
    EXPECT_EQ(view.State().selection.selStart, 3);
    EXPECT_EQ(view.State().selection.selEnd, 10);
}

TEST_F(ViewPrintingTest, AutomaticBytesPerLineFillsTheWidePage)
{
    settings.autoBytesPerLine = kAutomaticBytesPerLine;
    Fill(4000);
    const std::int32_t screenBytes = view.BytesPerLine();
    const std::int32_t lineLength = view.State().layout.lineLength;
    QPrinter& printer = App().Printer();
    printer.setPageSize(QPageSize(QPageSize::A3));
    printer.setPageOrientation(QPageLayout::Landscape);
    const QFontMetrics fm(PrintFontFor(printer, view), &printer);
    const int columns = printer.width() / fm.averageCharWidth();
    // Six offset digits, two blanks and the blank before the characters are fixed; each byte then
    // takes three columns as a pair and one as a character.
    const int expected = (columns - 6 - 2 - 1) / 4;
    ASSERT_GT(expected, screenBytes);

    ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT_DIRECT));
    const QStringList lines = Lines(Pages().value(0));
    ASSERT_FALSE(lines.isEmpty());
    const QStringList words = lines[0].split(' ');
    // Only the hex pairs match: the offset has six digits, and the character column holds
    // uppercase letters.
    const auto pairs = std::count_if(words.begin(), words.end(),
        [](const QString& w) { return QRegularExpression("^[0-9a-f]{2}$").match(w).hasMatch(); });
    EXPECT_EQ(pairs, expected) << lines[0].toStdString();
    // The second line's offset equals the number of bytes per line, which shows that the lines
    // advance by the page's count and not the screen's.
    const QString second = QString("%1 ").arg(expected, 6, 16, QChar('0'));
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(second); }));

    // The screen has its own count back, and the font still follows the settings.
    EXPECT_EQ(view.BytesPerLine(), screenBytes);
    EXPECT_EQ(view.State().layout.lineLength, lineLength);
    const int charWidth = view.State().layout.charWidth;
    responder.AnswerDialog([](QDialog& d) {
        auto& sheet = static_cast<COptionsSheet&>(d);
        sheet.Tabs()->setCurrentIndex(1);
        sheet.findChild<QLineEdit*>("fontPoints")->setText("20");
        sheet.accept();
        return sheet.result();
    });
    EXPECT_TRUE(RunOptionsSheet(nullptr, { &doc }));
    EXPECT_GT(view.State().layout.charWidth, charWidth);
}

TEST_F(ViewPrintingTest, PageNarrowerThanTheScreenIsFilledRightOfTheText)
{
    // Automatic bytes per line: the page has shorter lines than the wide screen.
    settings.autoBytesPerLine = kAutomaticBytesPerLine;
    settings.backColor = 0xFF0000;
    view.resize(1400, 400);
    Fill(400);
    QImage page(1, 1, QImage::Format_RGB32);
    // The one-pixel image serves only to measure the print font, because the real page's width
    // depends on the character width.
    const QFontMetrics fm(PrintFontFor(page, view), &page);
    const int cw = fm.averageCharWidth();
    // 44 columns: 8 bytes per line, lines of 41 columns and 3 blank ones after them.
    page = QImage(44 * cw + cw / 2, 200, QImage::Format_RGB32);
    page.fill(Qt::magenta);
    CPrintInfo info;
    {
        QPainter dc(&page);
        view.OnBeginPrinting(dc, info);
        // (44 - 6 - 2 - 1) / 4 gives 8 bytes, and 6 + 2 + 4 * 8 + 1 gives 41 columns.
        EXPECT_EQ(view.State().layout.lineLength, 41);
        view.OnPrint(dc, info);
        view.OnEndPrinting(dc, info);
    }
    // Samples the middle of column 42, past the line's last column, 40. The colour setting keeps
    // red in its low byte, so 0xFF0000 is blue; magenta here would mean the area was left
    // unpainted.
    EXPECT_EQ(page.pixelColor(42 * cw + 2 + cw / 2, 2 + fm.height() / 2), QColor(0, 0, 255));
}

TEST_F(ViewPrintingTest, PreviewDrawsEveryPage)
{
    Fill(100 * 16 - 1);
    ViewTestAccess::State(view).layout.caretOffset = 40;
    SetPageLines(60);
    responder.AnswerDialog([this](QDialog& d) {
        // Showing the dialog makes the preview widget lay out and draw its pages, so the count can
        // be read before the dialog is rejected.
        d.show();
        auto* pages = d.findChild<QPrintPreviewWidget*>();
        EXPECT_EQ(pages ? pages->pageCount() : 0, 2);
        EXPECT_FALSE(ViewTestAccess::Printing(view));
        d.reject();
        return d.result();
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(view.State().layout.caretOffset, 40);
    EXPECT_FALSE(QFile::exists(pdf));
}
} // namespace
} // namespace tavix
