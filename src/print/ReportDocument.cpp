#include "print/ReportDocument.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <algorithm>
#include <set>
#include <unordered_map>

#include "base/ReportFile.h"
#include "print/ChartPicture.h"
#include "print/PaperBlocks.h"
#include "print/ProgramFonts.h"

namespace qinghe {

namespace {

constexpr double kTitlePoints = 16;
constexpr double kHeadingPoints = 11.5;
constexpr double kBodyPoints = 10;
constexpr double kScorePoints = 12;
constexpr double kNotePoints = 8.5;
constexpr double kColumnPoints = 9;  // lines set in columns by their blanks
constexpr double kPicturePoints = 11;
constexpr double kFooterPoints = 8;

QFont Bold(QFont f) {
    f.setBold(true);
    return f;
}

// The fonts of the page, by their place in Fonts().
enum FontRole { kTitle, kHeading, kBody, kBodyBold, kScore, kNote, kColumns, kFooter };

const std::vector<QFont>& Fonts() {
    static const std::vector<QFont> fonts = {
        Bold(WindowFontAt(kTitlePoints)), Bold(WindowFontAt(kHeadingPoints)),
        WindowFontAt(kBodyPoints),        Bold(WindowFontAt(kBodyPoints)),
        Bold(WindowFontAt(kScorePoints)), WindowFontAt(kNotePoints),
        ReportFontAt(kColumnPoints),      ReportFontAt(kFooterPoints)};
    return fonts;
}

const QColor kInk(0x22, 0x22, 0x22);
const QColor kGrey(0x66, 0x66, 0x66);
const QColor kRuleColour(0xBB, 0xBB, 0xBB);
const QColor kShade(0xF2, 0xF2, 0xF2);

// The pieces of a line that fit `width` one under the other, cut between characters.
QStringList Wrapped(const QString& line, const QFontMetricsF& metrics, double width) {
    QStringList pieces;
    QString piece;
    double used = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const qsizetype n = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QString c = line.mid(i, n);
        const double advance = metrics.horizontalAdvance(c);
        if (used + advance > width && !piece.isEmpty()) {
            pieces << piece;
            piece.clear();
            used = 0;
        }
        piece += c;
        used += advance;
        i += n - 1;
    }
    pieces << piece;
    return pieces;
}

// One thing drawn on a page: a text in its box, a rule, a shaded box, or the chart picture.
struct Drawn {
    enum class Kind { Text, Rule, Shade, Picture } kind = Kind::Text;
    QRectF box;  // a rule runs from its top left to its bottom right
    QString text;
    FontRole font = kBody;
    QColor colour = kInk;
    int align = Qt::AlignLeft | Qt::AlignVCenter;
    double scale = 1;  // of the picture
};

// Lays the document out page by page before any is painted, so that each foot can give the
// count. Nothing is cut: a block that does not fit goes to the next page, a line wider than the
// page wraps.
class Flow {
  public:
    Flow(QPagedPaintDevice& device, double width, double bottom)
        : m_device(device), m_width(width), m_bottom(bottom) {}

    QFontMetricsF Metrics(FontRole f) const { return QFontMetricsF(Fonts()[f], &m_device); }
    double Width() const { return m_width; }
    double Line(FontRole f) const { return Metrics(f).lineSpacing(); }

    // Room for `height` on this page, or a new page when it holds anything already.
    void Need(double height) {
        if (m_y + height > m_bottom && !m_pages.back().empty()) {
            m_pages.emplace_back();
            m_y = 0;
        }
    }
    void Space(double height) {
        if (!m_pages.back().empty()) m_y += height;
    }
    double Y() const { return m_y; }
    void Down(double height) { m_y += height; }
    void Put(Drawn d) { m_pages.back().push_back(std::move(d)); }

    // Wrapped text, each piece a line of `font`; the pieces of a line stay on one page.
    void Text(const QString& text, FontRole font, QColor colour = kInk,
              int align = Qt::AlignLeft | Qt::AlignVCenter) {
        const double line = Line(font);
        const QStringList pieces = Wrapped(text, Metrics(font), m_width);
        Need(line * static_cast<double>(pieces.size()));
        for (const QString& piece : pieces) {
            Need(line);
            Put({Drawn::Kind::Text, QRectF(0, m_y, m_width, line), piece, font, colour, align});
            m_y += line;
        }
    }

    std::vector<std::vector<Drawn>> Pages() && { return std::move(m_pages); }

  private:
    QPagedPaintDevice& m_device;
    double m_width, m_bottom;
    double m_y = 0;
    std::vector<std::vector<Drawn>> m_pages{1};
};

void LayOutHeading(Flow& f, const QString& text) {
    const double line = f.Line(kHeading);
    f.Space(f.Line(kBody) * 0.6);
    f.Need(line * 1.3 + f.Line(kBody) * 2);  // never alone at a page's foot
    f.Put({Drawn::Kind::Text, QRectF(0, f.Y(), f.Width(), line), text, kHeading});
    f.Down(line * 1.1);
    f.Put({Drawn::Kind::Rule, QRectF(0, f.Y(), f.Width(), 0), {}, kBody, kRuleColour});
    f.Down(line * 0.25);
}

// A table of label and cells, each column as wide as its widest text; one too wide for the
// page is set as its lines instead.
void LayOutTable(Flow& f, const PaperBlock& table) {
    const QFontMetricsF body = f.Metrics(kBody), bold = f.Metrics(kBodyBold);
    const double pad = body.averageCharWidth();
    std::vector<double> widths;
    for (const std::vector<std::string>& row : table.rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c) widths.push_back(0);
            const QString text = QString::fromStdString(row[c]);
            widths[c] =
                std::max(widths[c], (c == 0 ? bold : body).horizontalAdvance(text) + 2 * pad);
        }
    double total = 0;
    for (const double w : widths) total += w;
    if (total > f.Width()) {
        for (const std::string& line : table.source) f.Text(QString::fromStdString(line), kColumns);
        return;
    }
    const double height = body.lineSpacing() * 1.35;
    f.Space(height * 0.2);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        f.Need(height);
        const double top = f.Y();
        f.Put({Drawn::Kind::Shade, QRectF(0, top, widths[0], height), {}, kBody, kShade});
        double x = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const QString text =
                c < table.rows[r].size() ? QString::fromStdString(table.rows[r][c]) : QString();
            f.Put(
                {Drawn::Kind::Text, QRectF(x + pad, top, widths[c] - 2 * pad, height), text,
                 c == 0 ? kBodyBold : kBody, kInk,
                 static_cast<int>((c == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter)});
            f.Put({Drawn::Kind::Rule, QRectF(x, top, 0, height), {}, kBody, kRuleColour});
            x += widths[c];
        }
        f.Put({Drawn::Kind::Rule, QRectF(x, top, 0, height), {}, kBody, kRuleColour});
        f.Put({Drawn::Kind::Rule, QRectF(0, top, x, 0), {}, kBody, kRuleColour});
        f.Put({Drawn::Kind::Rule, QRectF(0, top + height, x, 0), {}, kBody, kRuleColour});
        f.Down(height);
    }
    f.Down(height * 0.3);
}

std::vector<std::vector<Drawn>> LayOut(QPagedPaintDevice& device, const ReportDocument& d,
                                       double width, double bottom) {
    Flow f(device, width, bottom);
    const double title = f.Line(kTitle);
    f.Put({Drawn::Kind::Text, QRectF(0, 0, width, title), d.title, kTitle, kInk,
           Qt::AlignHCenter | Qt::AlignVCenter});
    f.Down(title * 1.4);
    if (!d.birth.empty()) {  // the birth, set off in a shaded box
        const double line = f.Line(kBody);
        const double pad = line * 0.4;
        const double height = line * static_cast<double>(d.birth.size()) + 2 * pad;
        f.Put({Drawn::Kind::Shade, QRectF(0, f.Y(), width, height), {}, kBody, kShade});
        f.Down(pad);
        for (std::size_t i = 0; i < d.birth.size(); ++i) {
            f.Put({Drawn::Kind::Text, QRectF(pad, f.Y(), width - 2 * pad, line),
                   QString::fromStdString(d.birth[i]), i == 0 ? kBodyBold : kBody});
            f.Down(line);
        }
        f.Down(pad + line * 0.6);
    }
    if (d.figure) {
        const QSizeF size = ChartPictureSize(ReportFontAt(kPicturePoints), &device);
        const double scale = std::min(1.0, width / size.width());
        f.Put({Drawn::Kind::Picture,
               QRectF(QPointF(0, f.Y()), size * scale),
               {},
               kBody,
               kInk,
               0,
               scale});
        f.Down(size.height() * scale + f.Line(kBody) * 0.6);
    }
    for (const PaperBlock& b : PaperBlocks(d.lines)) {
        const QString text = QString::fromStdString(b.text);
        switch (b.kind) {
            case PaperBlock::Kind::Heading:
                LayOutHeading(f, text);
                break;
            case PaperBlock::Kind::Table:
                LayOutTable(f, b);
                break;
            case PaperBlock::Kind::Score:
                f.Space(f.Line(kBody) * 0.5);
                f.Text(text, kScore);
                f.Down(f.Line(kBody) * 0.5);
                break;
            case PaperBlock::Kind::Note:
                f.Space(f.Line(kBody) * 0.5);
                f.Text(text, kNote, kGrey, Qt::AlignHCenter | Qt::AlignVCenter);
                break;
            case PaperBlock::Kind::Paragraph:
                // A line whose blanks set it in columns (the luck pillars and their years) keeps
                // them in the fixed-pitch font.
                f.Text(text, text.contains(QStringLiteral("  ")) ? kColumns : kBody);
                break;
        }
    }
    if (!d.meanings.empty()) {
        LayOutHeading(f, QStringLiteral("字义与出处"));
        for (const std::string& line : d.meanings) f.Text(QString::fromStdString(line), kBody);
    }
    return std::move(f).Pages();
}

// Paints the pages; `drawn` collects every text, for the PDF's text layer.
int PaintPages(QPagedPaintDevice& device, const ReportDocument& d, QString* drawn) {
    const double width = device.width();
    const double footer = QFontMetricsF(Fonts()[kFooter], &device).lineSpacing() * 2;
    const std::vector<std::vector<Drawn>> pages =
        LayOut(device, d, width, device.height() - footer);
    const int count = static_cast<int>(pages.size());
    const QString made = QStringLiteral("青禾 %1年%2月%3日制作")
                             .arg(d.made.year())
                             .arg(d.made.month(), 2, 10, QLatin1Char('0'))
                             .arg(d.made.day(), 2, 10, QLatin1Char('0'));
    const auto note = [&](const QString& s) {
        if (drawn) *drawn += s;
    };
    QPainter p(&device);
    const double hairline = device.logicalDpiX() / 300.0;
    for (int page = 0; page < count; ++page) {
        if (page > 0) device.newPage();
        for (const Drawn& x : pages[page]) {
            switch (x.kind) {
                case Drawn::Kind::Text:
                    p.setFont(Fonts()[x.font]);
                    p.setPen(x.colour);
                    p.drawText(x.box, x.align, x.text);
                    note(x.text);
                    break;
                case Drawn::Kind::Rule:
                    p.setPen(QPen(x.colour, hairline));
                    p.drawLine(x.box.topLeft(), x.box.bottomRight());
                    break;
                case Drawn::Kind::Shade:
                    p.fillRect(x.box, x.colour);
                    break;
                case Drawn::Kind::Picture:
                    p.save();
                    p.translate(x.box.topLeft());
                    p.scale(x.scale, x.scale);
                    PaintChartPicture(p, QPointF(0, 0), *d.figure, ReportFontAt(kPicturePoints));
                    p.restore();
                    break;
            }
        }
        p.setFont(Fonts()[kFooter]);
        p.setPen(kGrey);
        const QRectF foot(0, device.height() - footer / 2, width, footer / 2);
        const QString number = QStringLiteral("第%1页／共%2页").arg(page + 1).arg(count);
        p.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, made);
        p.drawText(foot, Qt::AlignRight | Qt::AlignBottom, number);
        note(made + number);
    }
    return count;
}

// Qt's PDF text layer gives each glyph the first code point the font maps to it, and CJK fonts
// share glyphs between look-alikes: 子 with the radical ⼦ (U+2F26), ／ with ∕ (U+2215). The text
// would copy and search as the look-alikes. Each code of the fonts' ToUnicode tables (which Qt
// writes uncompressed) that was never drawn but has the glyph of a character drawn is turned
// into that character; every code is four hex digits either way, so no offset of the file
// moves.
void MendTextLayer(QByteArray& pdf, const QString& drawn, const std::vector<QFont>& fonts) {
    std::set<char32_t> drawnSet;
    for (const char32_t c : drawn.toUcs4())
        if (c <= 0xFFFF) drawnSet.insert(c);
    struct Face {
        QRawFont raw;
        std::unordered_map<quint32, char32_t> byGlyph;  // of the characters drawn
    };
    std::vector<Face> faces;
    const auto glyph = [](const QRawFont& raw, char32_t c) {
        const QChar ch(static_cast<char16_t>(c));
        quint32 index = 0;
        int n = 1;
        return raw.glyphIndexesForChars(&ch, 1, &index, &n) && n == 1 ? index : 0u;
    };
    for (const QFont& font : fonts) {
        Face face{QRawFont::fromFont(font), {}};
        if (!face.raw.isValid()) continue;
        for (const char32_t c : drawnSet)
            if (const quint32 g = glyph(face.raw, c); g != 0) face.byGlyph.emplace(g, c);
        faces.push_back(std::move(face));
    }
    const auto characterOf = [&](char32_t code) -> char32_t {
        if (drawnSet.count(code)) return code;
        for (const Face& face : faces)
            if (const quint32 g = glyph(face.raw, code); g != 0)
                if (const auto it = face.byGlyph.find(g); it != face.byGlyph.end())
                    return it->second;
        return code;
    };
    const auto mend = [&](qsizetype at) {  // the code "<XXXX>" at `at`
        bool ok = false;
        const uint code = QByteArray(pdf.constData() + at + 1, 4).toUInt(&ok, 16);
        if (!ok) return;
        const char32_t c = characterOf(code);
        if (c != code)
            pdf.replace(
                at + 1, 4,
                QByteArray::number(static_cast<uint>(c), 16).rightJustified(4, '0').toUpper());
    };
    for (const char* section : {"bfchar", "bfrange"}) {
        const QByteArray begin = QByteArray("begin") + section;
        const QByteArray end = QByteArray("end") + section;
        for (qsizetype from = pdf.indexOf(begin); from >= 0; from = pdf.indexOf(begin, from)) {
            const qsizetype to = pdf.indexOf(end, from);
            if (to < 0) break;
            // Line by line: the codes after the first (bfchar) or the first two (bfrange) are
            // characters; a range's start is one only when the range is a single code.
            for (qsizetype line = pdf.indexOf('\n', from) + 1; line > 0 && line < to;) {
                const qsizetype stop = pdf.indexOf('\n', line);
                std::vector<qsizetype> codes;
                for (qsizetype i = line; i < stop; ++i)
                    if (pdf[i] == '<' && i + 5 < stop && pdf[i + 5] == '>') codes.push_back(i);
                const bool range = section[2] == 'r';
                const bool single =
                    range && codes.size() == 3 && pdf.mid(codes[0], 6) == pdf.mid(codes[1], 6);
                const qsizetype bracket = pdf.indexOf('[', line);
                for (std::size_t k = range ? 2 : 1; k < codes.size(); ++k)
                    if (!range || single || (bracket >= 0 && bracket < codes[k])) mend(codes[k]);
                line = stop + 1;
            }
            from = to;
        }
    }
}

}  // namespace

void SetReportPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

int PaintReportDocument(QPagedPaintDevice& device, const ReportDocument& document) {
    return PaintPages(device, document, nullptr);
}

QByteArray ReportPdf(const ReportDocument& document) {
    QByteArray bytes;
    QString drawn;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("青禾 qinghe"));
        writer.setResolution(600);
        SetReportPage(writer);
        PaintPages(writer, document, &drawn);
    }
    std::vector<QFont> fonts = Fonts();
    if (document.figure) {
        drawn += ChartPictureTexts(*document.figure);
        const QFont picture = ReportFontAt(kPicturePoints);
        fonts.insert(fonts.end(), {picture, Bold(picture)});
    }
    MendTextLayer(bytes, drawn, fonts);
    return bytes;
}

void WriteReportPdf(const std::string& path, const ReportDocument& document) {
    const QByteArray bytes = ReportPdf(document);
    SaveWholeFile(path,
                  std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace qinghe
