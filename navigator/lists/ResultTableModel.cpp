/*
 * Serves a result set to Qt item views: data() picks a cell's presentation from the column set-up,
 * the marker headers and the row colours, and writes plain values in German notation. Ticks live
 * in one ordered set of keys, which setData, setTicked and setTickedRows write and isTicked reads,
 * so the check box and the row's colour follow the same state. setDecoration supplies marker
 * headers and row colours; until it has run, columns are shown without either. The result set is
 * only read here.
 */
#include "navigator/lists/ResultTableModel.h"

#include "navigator/lists/MarkerPictures.h"

#include <QDate>
#include <QFont>
#include <QDateTime>
#include <QLocale>
#include <charconv>
#include <cmath>

namespace mivo::navigator::lists {

namespace {

// Built on first use and then kept, so the fallbacks in shownAmount do not construct a locale for
// each cell.
const QLocale& german() {
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// A list paints thousands of dates and amounts: both are written here without QDate's format
// parser and the locale machinery, exactly as those write them ("dd.MM.yyyy"; "1.234,50").
QString shownDate(const QDate& d) {
    if (!d.isValid())
        return {};
    const int y = d.year();
    // The ten fixed characters have room for a four-digit year only, so other years go to QDate.
    if (y < 1 || y > 9999)
        return d.toString(QStringLiteral("dd.MM.yyyy"));
    const int day = d.day(), month = d.month();
    const char16_t text[10] = {char16_t(u'0' + day / 10),   char16_t(u'0' + day % 10),         u'.',
                               char16_t(u'0' + month / 10), char16_t(u'0' + month % 10),       u'.',
                               char16_t(u'0' + y / 1000),   char16_t(u'0' + y / 100 % 10),     char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10)};
    // QChar is one UTF-16 unit, so the buffer can be read as QChars; QString copies them, so the
    // local array may go out of scope.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString shownAmount(double v) {
    // signbit keeps -0.0 out of this shortcut; it reaches the locale below with the other values
    // that round to zero.
    if (v == 0 && !std::signbit(v))
        return QStringLiteral("0,00");
    // Rounding to -0,00, the unusual and the huge are left to the locale, and so are the exact
    // halves of a cent (odd eighths), which it rounds away from zero where to_chars rounds to even.
    const double eighths = v * 8;
    // 0.125 gives eighths = 1, which is odd, and goes to the locale; 0.25 gives 2 and is exact in
    // two decimals, so to_chars writes it.
    if (!std::isfinite(v) || std::abs(v) < 0.005 || std::abs(v) >= 1e15 ||
        (eighths == std::floor(eighths) && std::fmod(eighths, 2) != 0))
        return german().toString(v, 'f', 2);
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 2);
    if (error != std::errc())
        return german().toString(v, 'f', 2);
    const char* p = digits;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    const char* point = end - 3;  // two decimals after it
    const int whole = int(point - p);
    // Below 1e15 the sign, sixteen digits at the most, five dots, the comma and two decimals fit
    // with room to spare.
    char16_t text[48];
    int n = 0;
    if (negative)
        text[n++] = u'-';
    for (int i = 0; i < whole; ++i) {
        // A dot goes before a digit when the digits still to come are a multiple of three: for
        // 1234.50 whole is 4 and only i = 1 leaves 3, giving 1.234,50. The test on i keeps a dot
        // from leading 123.
        if (i > 0 && (whole - i) % 3 == 0)
            text[n++] = u'.';
        text[n++] = char16_t(p[i]);
    }
    text[n++] = u',';
    text[n++] = char16_t(point[1]);
    text[n++] = char16_t(point[2]);
    return QString(reinterpret_cast<const QChar*>(text), n);
}

}  // namespace

// The result set is held by reference and must outlive the model. The part column is looked up
// once; a negative index means the list has none, and keys then carry 0 as their second half.
ResultTableModel::ResultTableModel(const ResultSet& rows, std::vector<ColumnSetup> columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), columns_(std::move(columns)),
      partColumn_(rows.column(QStringLiteral("intern_alaid"))) {}

ResultTableModel::TickKey ResultTableModel::keyOf(int row) const {
    return {rows_.id(row), partColumn_ >= 0 ? rows_.value(row, partColumn_).toLongLong() : 0};
}

void ResultTableModel::ticksChanged() {
    // A change of data, not of the rows: the views keep their current row and scroll position.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ResultTableModel::setTicked(const std::vector<qint64>& ids) { setTicked(ids, {}); }

// Rebuilds the ticks from scratch. With a part column, ids {7, 9} and the key (7, 2) tick row (7,
// 2) but not (7, 1), and every row of 9. A key whose id is not in ids has no effect, and without a
// part column the keys are not consulted.
void ResultTableModel::setTicked(const std::vector<qint64>& ids, const std::vector<TickKey>& keys) {
    const std::set<qint64> wanted(ids.begin(), ids.end());
    const std::set<TickKey> single(keys.begin(), keys.end());
    std::set<qint64> singly;
    for (const TickKey& k : single)
        singly.insert(k.first);
    ticked_.clear();
    if (partColumn_ < 0) {
        for (qint64 id : wanted)
            ticked_.insert({id, 0});
    } else {
        // Notes each id that has a row, so that a wanted id whose keys match none of its rows
        // loses its tick instead of being kept as an unlisted entry.
        std::set<qint64> listed;
        for (int r = 0; r < rows_.rowCount(); ++r) {
            const TickKey k = keyOf(r);
            listed.insert(k.first);
            if (wanted.count(k.first) && (!singly.count(k.first) || single.count(k)))
                ticked_.insert(k);
        }
        for (qint64 id : wanted)
            if (!listed.count(id))
                ticked_.insert({id, 0});  // an entry not listed stays ticked, as in a list by id
    }
    ticksChanged();
}

std::vector<qint64> ResultTableModel::ticked() const {
    std::vector<qint64> ids;
    // The set is ordered by id first, so the keys of one entry are neighbours and comparing with
    // the last id is enough: (7, 1), (7, 2), (9, 0) give 7, 9. Ids without a row are included,
    // unlike in tickedRows().
    for (const TickKey& k : ticked_)
        if (ids.empty() || ids.back() != k.first)
            ids.push_back(k.first);
    return ids;
}

std::vector<int> ResultTableModel::tickedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < rows_.rowCount(); ++r)
        if (isTicked(r))
            rows.push_back(r);
    return rows;
}

// Replaces all ticks, including those of unlisted entries. Row numbers out of range are skipped,
// and rows with equal keys become ticked together.
void ResultTableModel::setTickedRows(const std::vector<int>& rows) {
    ticked_.clear();
    for (int r : rows)
        if (r >= 0 && r < rows_.rowCount())
            ticked_.insert(keyOf(r));
    ticksChanged();
}

void ResultTableModel::setDecoration(MarkerContext markers, std::shared_ptr<const RowColours> colours) {
    beginResetModel();
    markerHeaders_.assign(columns_.size(), std::nullopt);
    // The headers are built from markers before it is moved into the member below; this order must
    // stay.
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (!columns_[c].tick && !columns_[c].hidden && isMarkerColumn(columns_[c].name))
            markerHeaders_[c] = lists::markerHeader(columns_[c].name, markers);
    markers_ = std::move(markers);
    colours_ = std::move(colours);
    endResetModel();
}

// The pointer leads into markerHeaders_ and holds until the next setDecoration. Before the first
// one the vector is empty and the result is null for any column.
const MarkerHeader* ResultTableModel::markerHeader(int column) const {
    if (column < 0 || std::size_t(column) >= markerHeaders_.size() || !markerHeaders_[std::size_t(column)])
        return nullptr;
    return &*markerHeaders_[std::size_t(column)];
}

// data() sends only the background, foreground and font roles here, so what remains after the two
// colour roles is the font.
QVariant ResultTableModel::styleData(int row, int c, int role) const {
    const QString& name = columns_[std::size_t(c)].name;
    if (markers_ && name.compare(QStringLiteral("f"), Qt::CaseInsensitive) == 0 &&
        (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
        // The colour cell: background and text both in the row's colour, white without one.
        const int colour = rows_.column(QStringLiteral("intern_color"));
        const unsigned rgb = colour >= 0 ? rows_.value(row, colour).toUInt() : 0;
        return rgbColour(rgb > 0 ? rgb : 0xFFFFFFu);
    }
    if (!colours_)
        return {};
    const CellStyle s = colours_->style(row, c, isTicked(row));
    if (role == Qt::BackgroundRole)
        return s.background.isValid() ? QVariant(s.background) : QVariant();
    if (role == Qt::ForegroundRole)
        return s.foreground.isValid() ? QVariant(s.foreground) : QVariant();
    // Returning nothing, rather than a plain font, leaves the view's own font in force.
    if (!s.bold && !s.italic && !s.strikeOut)
        return {};
    QFont font;
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setStrikeOut(s.strikeOut);
    return font;
}

// Called only for columns with a marker header. setDecoration sets the headers and markers_
// together, which is why both are dereferenced without a test.
QVariant ResultTableModel::markerData(int row, int c, int role) const {
    const MarkerHeader& h = *markerHeaders_[std::size_t(c)];
    const QString& name = columns_[std::size_t(c)].name;
    if (name.compare(QStringLiteral("farbe"), Qt::CaseInsensitive) == 0) {
        // The block of the row's marking.
        const int marking = rows_.column(QStringLiteral("intern_nkenid"));
        if (role == Qt::DecorationRole && marking >= 0)
            if (const auto it = markers_->markingColours.constFind(rows_.value(row, marking).toLongLong());
                it != markers_->markingColours.constEnd())
                return rgbColour(*it);
        return {};
    }
    if (!h.image || role != Qt::DecorationRole)
        return {};
    const QString picture = markerPicture(name, rows_.value(row, c), *markers_);
    return picture.isEmpty() ? QVariant() : QVariant(markerImage(picture));
}

int ResultTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.rowCount(); }
int ResultTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

// The order of the tests decides the result: IdRole is answered for any column, a colour cell
// ignores the row colours, and the style roles come before the tick test so that the tick column
// is painted like the rest of its row.
QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int c = index.column();
    const ColumnSetup& s = columns_[std::size_t(c)];
    if (role == IdRole)
        return rows_.id(index.row());
    if (s.colourCell)
        return role == Qt::BackgroundRole ? QVariant(rgbColour(rows_.value(index.row(), c).toUInt())) : QVariant();
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole)
        return styleData(index.row(), c, role);
    if (s.tick)
        return role == Qt::CheckStateRole ? QVariant(isTicked(index.row()) ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (const MarkerHeader* h = markerHeader(c)) {
        const bool farbe = s.name.compare(QStringLiteral("farbe"), Qt::CaseInsensitive) == 0;
        // Such a column gives only its picture and the centring, so its raw value does not appear
        // as text. Other marker columns go on to the checks below.
        if (h->image || farbe) {
            if (role == Qt::DecorationRole)
                return markerData(index.row(), c, role);
            return role == Qt::TextAlignmentRole ? QVariant(Qt::AlignCenter) : QVariant();
        }
        if (h->keepCaption && rows_.kinds()[std::size_t(c)] == ColumnKind::Logical)  // an ordinary logical p18
            return role == Qt::CheckStateRole ? QVariant(rows_.value(index.row(), c).toBool() ? Qt::Checked : Qt::Unchecked)
                                              : QVariant();
    }
    const QVariant& v = rows_.value(index.row(), c);
    if (s.checkBox)
        return role == Qt::CheckStateRole ? QVariant(v.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role == Qt::TextAlignmentRole) {
        if (s.marker)
            return QVariant(Qt::AlignCenter);
        const ColumnKind k = rows_.kinds()[std::size_t(c)];
        return (k == ColumnKind::Number || k == ColumnKind::Integer) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return {};
    // Null values convert to defaults here: a null number is shown as 0,00 and a null date as
    // empty text. Whole numbers take the default branch and are handed over unformatted.
    switch (rows_.kinds()[std::size_t(c)]) {
    case ColumnKind::Date:
        return shownDate(v.toDate());
    case ColumnKind::DateTime:
        return v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
    case ColumnKind::Number:
        return shownAmount(v.toDouble());
    case ColumnKind::Logical:
        return v.toBool() ? QStringLiteral("\u25CF") : QString();
    default:
        return v;
    }
}

// Only the tick column accepts an edit. Ticking twice leaves one key in the set, and a value other
// than Checked removes it.
bool ResultTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || !columns_[std::size_t(index.column())].tick)
        return false;
    const TickKey key = keyOf(index.row());
    if (value.toInt() == Qt::Checked)
        ticked_.insert(key);
    else
        ticked_.erase(key);
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && columns_[std::size_t(index.column())].tick)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const ColumnSetup& s = columns_[std::size_t(section)];
    if (const MarkerHeader* h = markerHeader(section); h && !h->keepCaption) {
        // Symbol-font headers show their picture: the glyph font is not on every workstation.
        static const QHash<QString, QString> glyphs = {
            {QStringLiteral("0"), QStringLiteral("folder.bmp")},         {QStringLiteral("O"), QStringLiteral("flagge.bmp")},
            {QStringLiteral("*"), QStringLiteral("mail16x16.bmp")},      {QStringLiteral("\u00B9"), QStringLiteral("imgclockwhite2.bmp")},
            {QStringLiteral("\u00F4"), QStringLiteral("sort.bmp")},
        };
        // A glyph missing from the table gives an empty picture name, and the header then shows
        // its text. Text and picture exclude each other in the two roles below.
        const QString picture = h->symbolFont ? glyphs.value(h->text) : h->picture;
        if (role == Qt::DisplayRole)
            return picture.isEmpty() ? h->text : QString();
        if (role == Qt::DecorationRole)
            return picture.isEmpty() ? QVariant() : QVariant(markerImage(picture));
        if (role == Qt::ToolTipRole)
            return h->toolTip.isEmpty() ? QVariant() : QVariant(h->toolTip);
        return {};
    }
    if (role == Qt::DisplayRole) {
        if (s.tick)
            return QString(QChar(0x2714));
        // A positive value adds the upward triangle, a negative one the downward; the tooltip
        // keeps the bare caption.
        if (s.sortArrow != 0)
            return s.caption + u' ' + QChar(s.sortArrow > 0 ? 0x25B2 : 0x25BC);  // the sort arrow
        return s.caption;
    }
    if (role == Qt::ToolTipRole)
        return s.caption;
    return {};
}

}  // namespace mivo::navigator::lists
