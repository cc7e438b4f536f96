/*
 * Restyles each grid cell just before it is painted, using the cursor record behind the cell
 * instead of the text in the view. The base class fills the style option first; then the index is
 * traced through the proxy and the model to a cursor row, and that row's fields override font,
 * text colour and picture. The state pictures are drawn once per name and shared by all grids.
 */
#include "articles/bom/forms/Zeilenformat.h"

#include "platform/db/Cursor.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"

#include <QHash>
#include <QPainter>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

Zeilenformat::Zeilenformat(ui::BaseGrid& grid, bool unterzeilen) : QStyledItemDelegate(&grid), grid_(grid), unterzeilen_(unterzeilen) {}

QPixmap Zeilenformat::bild(const QString& name) {
    static QHash<QString, QPixmap> bilder;
    // A name without colours is cached too, as a fully transparent picture.
    if (const auto it = bilder.constFind(name); it != bilder.cend())
        return *it;
    QPixmap p(12, 12);
    // A new QPixmap has undefined content, so it must be cleared before the halves are drawn.
    p.fill(Qt::transparent);
    // 2 nothing placed, 3 all placed, 4 complete, 5 partly placed, 6 partly complete.
    const QHash<QString, std::pair<QColor, QColor>> farben = {
        {QStringLiteral("image2"), {Qt::red, Qt::red}},       {QStringLiteral("image3"), {QColor(255, 200, 0), QColor(255, 200, 0)}},
        {QStringLiteral("image4"), {Qt::darkGreen, Qt::darkGreen}}, {QStringLiteral("image5"), {Qt::red, QColor(255, 200, 0)}},
        {QStringLiteral("image6"), {QColor(255, 200, 0), Qt::darkGreen}}};
    if (const auto f = farben.constFind(name); f != farben.cend()) {
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        m.setBrush(f->first);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 90 degrees and spanning 180 fills the left half, starting at 270 the right
        // one, so "image5" is red on the left and yellow on the right.
        m.drawPie(QRectF(1, 1, 10, 10), 90 * 16, 180 * 16);
        m.setBrush(f->second);
        m.drawPie(QRectF(1, 1, 10, 10), 270 * 16, 180 * 16);
    }
    bilder.insert(name, p);
    return p;
}

void Zeilenformat::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    ui::CursorTableModel* m = grid_.cursorModel();
    const db::Cursor* c = m ? m->cursor() : nullptr;
    if (!c)
        return;
    // The view's index counts rows as displayed; the model needs its own row.
    const QModelIndex quelle = grid_.proxy() ? grid_.proxy()->mapToSource(index) : index;
    const int r = m->cursorRow(quelle.row());
    if (r < 0)
        return;
    // A field the cursor does not have gives an empty value, so one delegate serves cursors with
    // different fields.
    const auto wert = [&](const QString& f) { const int i = c->fieldIndex(f); return i < 0 ? db::Value() : c->value(r, i); };
    QFont f = option->font;
    f.setPointSize(7);
    if (unterzeilen_) {
        f.setItalic(wert(n(stu::stu_nbaugr)).toInt() != wert(QStringLiteral("uartid")).toInt());
    } else {
        f.setBold(wert(n(art::art_nfert)).toInt() == 2);
        f.setUnderline(wert(n(stu::stu_nuartid)).toInt() == 0);
        f.setStrikeOut(wert(n(stu::stu_lerledigt)).toBool());
    }
    option->font = f;
    const QString feld = m->columns()[std::size_t(quelle.column())].field.toLower();
    if (feld == u"preis" && !unterzeilen_) {
        // Compared at two decimals: 1.231 and 1.233 count as equal and stay black.
        const bool rot = wert(QStringLiteral("preis1")).toDecimal().rescaled(2) != wert(QStringLiteral("preis2")).toDecimal().rescaled(2);
        option->palette.setColor(QPalette::Text, rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
    // These fields hold a picture name, which must not appear as text. Without HasDecoration the
    // style would not draw the icon.
    if (feld == u"pa" || feld == u"bs") {
        option->text.clear();
        option->icon = QIcon(bild(wert(feld).toString().trimmed()));
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(12, 12);
        option->decorationAlignment = Qt::AlignCenter;
    }
}

}  // namespace mivo::articles::bom
