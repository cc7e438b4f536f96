/*
 * Shows a day's bookings as a tree and keeps the user's column layout. The vector spalten_ is the
 * one source for order, width and visibility: header, cells and stored settings are derived from
 * it. A rebuild takes the rows from tagesliste, fills the tree, fits the widths and stores the
 * layout. The column chooser changes spalten_ and repeats the last rebuild through remembered
 * pointers, so the database and cursor given to it must live as long as the list can be clicked.
 * The flag baut_ tells widths set by the program from those dragged by the user.
 */
#include "time/bookings/forms/TagesbuchungenListe.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace mivo::time::bookings::forms {

TagesbuchungenListe::TagesbuchungenListe(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("zeitbuchungen"));
    // The defaults come first, because loading only adjusts and reorders the columns already in
    // spalten_.
    standardSpalten();
    einstellungenLaden();
    // Runs before sectionResized is connected, so these first widths aren't taken for the user's.
    kopfAufbauen();  // an empty list shows its columns too
    // Sorted on a header click only: the list's own order (begin, end) holds after each rebuild.
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        sortItems(spalte, header()->sortIndicatorOrder());
    });
    setRootIsDecorated(true);
    // A width the user drags belongs to the visible column under it; the last column's stretch
    // to the window's width is not the user's.
    connect(header(), &QHeaderView::sectionResized, this, [this](int spalte, int, int breite) {
        if (baut_ || (header()->stretchLastSection() && spalte == header()->count() - 1))
            return;
        // The header counts visible columns only, while spalten_ holds the hidden ones too. With
        // the second entry hidden, section 1 is the third entry: the first raises c to 1, the
        // second is skipped without counting, and the third matches.
        int c = 0;
        for (Spalte& s : spalten_)
            if (s.sichtbar && c++ == spalte) {
                s.breite = breite;
                s.eigen = true;
                return;
            }
    });
    // Clearing the tree leaves no current item, which gives id 0, so a rebuild doesn't announce a
    // booking that is gone.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (const qint64 id = buchungDerZeile(item); id > 0)
            emit buchungGewaehlt(id);
    });
}

void TagesbuchungenListe::standardSpalten() {
    // Default widths by position in tagesspalten(). A caption added there needs a width here as
    // well, or the loop reads past the end of the array.
    const int breiten[] = {129, 90, 40, 75, 120, 90, 75, 40, 40, 40, 60, 60, 50, 75, 75};
    spalten_.clear();
    for (int i = 0; i < tagesspalten().size(); ++i)
        spalten_.push_back({tagesspalten()[i], breiten[i], true});
}

namespace {
const QString kPfad = QStringLiteral("azist");
}

// The value is noted untrimmed, exactly as stored, so that speichern compares against the real
// content. An absent setting isn't noted, and its first save therefore writes it.
QString TagesbuchungenListe::gespeichert(const QString& name) {
    const QVariant wert = frame::getsetting(name, QVariant(), kPfad);
    if (wert.isValid())
        gespeichert_.insert(name, wert.toString());
    return wert.toString().trimmed();
}

void TagesbuchungenListe::speichern(const QString& name, const QString& wert) {
    // Each write commits the settings file: a value as stored is not written again.
    if (const auto alt = gespeichert_.constFind(name); alt != gespeichert_.cend() && *alt == wert)
        return;
    // Noted only after a successful write, so a failed one is tried again at the next save.
    if (frame::savesetting(name, wert, kPfad))
        gespeichert_.insert(name, wert);
}

void TagesbuchungenListe::einstellungenLaden() {
    std::vector<std::pair<int, Spalte>> geordnet;
    for (int i = 0; i < int(spalten_.size()); ++i) {
        Spalte s = spalten_[std::size_t(i)];
        // A stored width equal to the default isn't the user's: saving writes default widths too,
        // and such a column must go on growing with its contents. Missing, unreadable or zero
        // values keep the default.
        if (const int b = gespeichert(s.titel + QStringLiteral("_groesse")).toInt(); b > 0 && b != s.breite) {
            s.breite = b;
            s.eigen = true;
        }
        const QString sichtbar = gespeichert(s.titel + QStringLiteral("_sichtbar"));
        // Only ".F.", in upper or lower case, hides a column. An empty value keeps the default and
        // any other text shows it.
        if (!sichtbar.isEmpty())
            s.sichtbar = sichtbar.compare(QLatin1String(".F."), Qt::CaseInsensitive) != 0;
        const int nummer = gespeichert(s.titel + QStringLiteral("_nummer")).toInt();
        // A column without a stored number keeps its default place, counted from 1. If the third
        // column has 1 stored and the others nothing, the keys are 1, 2, 1, and the stable sort
        // gives first, third, second.
        geordnet.push_back({nummer > 0 ? nummer : i + 1, s});
    }
    std::stable_sort(geordnet.begin(), geordnet.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    spalten_.clear();
    for (auto& [nr, s] : geordnet)
        spalten_.push_back(std::move(s));
}

void TagesbuchungenListe::einstellungenSpeichern() {
    for (int i = 0; i < int(spalten_.size()); ++i) {
        const Spalte& s = spalten_[std::size_t(i)];
        speichern(s.titel + QStringLiteral("_groesse"), QString::number(s.breite));
        speichern(s.titel + QStringLiteral("_nummer"), QString::number(i + 1));
        speichern(s.titel + QStringLiteral("_sichtbar"), s.sichtbar ? QStringLiteral(".T.") : QStringLiteral(".F."));
    }
}

qint64 TagesbuchungenListe::buchungDerZeile(const QTreeWidgetItem* item) const {
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

// Returns, for each visible column, its place in tagesspalten(), because the cells of a row come
// in that fixed order whatever the user's order is. With the fourth caption moved to the front,
// the result starts with 3.
std::vector<int> TagesbuchungenListe::kopfAufbauen() {
    std::vector<int> sichtbar;
    QStringList titel;
    for (const Spalte& s : spalten_)
        if (s.sichtbar) {
            sichtbar.push_back(int(tagesspalten().indexOf(s.titel)));
            titel << s.titel;
        }
    // Each rebuild keeps the captions it finds: relabelling measures the whole header again.
    bool gleich = columnCount() == int(titel.size());
    for (int i = 0; gleich && i < int(titel.size()); ++i)
        gleich = headerItem()->text(i) == titel[i];
    if (!gleich) {
        setColumnCount(int(titel.size()));
        setHeaderLabels(titel);
    }
    // A default width gives way to the caption at this screen's font.
    int c = 0;
    for (const Spalte& s : spalten_)
        if (s.sichtbar)
            setColumnWidth(c++, s.eigen ? s.breite : std::max(s.breite, titelBreite(s.titel)));
    return sichtbar;
}

int TagesbuchungenListe::titelBreite(const QString& titel) {
    auto it = titelBreiten_.constFind(titel);
    if (it == titelBreiten_.cend())
        it = titelBreiten_.insert(titel, fontMetrics().horizontalAdvance(titel) + 16);
    return *it;
}

void TagesbuchungenListe::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange)
        titelBreiten_.clear();
    // Only the measured widths are dropped here; the columns take new ones at the next rebuild.
    QTreeWidget::changeEvent(e);
}

qint64 TagesbuchungenListe::aufbauen(db::Database& db, const db::Cursor& buchungen) {
    // Setting widths below fires sectionResized. Without the flag each default width would be
    // marked as the user's and no longer follow the contents.
    baut_ = true;
    db_ = &db;
    buchungen_ = &buchungen;
    const Tagesliste liste = tagesliste(db, buchungen);
    clear();
    const std::vector<int> sichtbar = kopfAufbauen();
    QTreeWidgetItem* vorher = nullptr;
    for (const Tageszeile& z : liste.zeilen) {
        auto* item = new QTreeWidgetItem;
        for (int i = 0; i < int(sichtbar.size()); ++i)
            item->setText(i, z.zellen.value(sichtbar[std::size_t(i)]));
        // The id is kept in column 0 whichever caption stands there, which is where
        // buchungDerZeile reads it.
        item->setData(0, Qt::UserRole, z.id);
        for (int i = 0; i < int(sichtbar.size()); ++i) {
            if (z.rot)
                item->setForeground(i, QBrush(Qt::red));
            item->setBackground(i, z.grau ? QBrush(QColor(228, 228, 228)) : QBrush(Qt::white));
        }
        if (z.fortgesetzt)
            item->setIcon(0, style()->standardIcon(QStyle::SP_ArrowBack));
        if (z.ebene == 2 && vorher)
            vorher->addChild(item);
        else
            addTopLevelItem(item);
        vorher = item;
    }
    expandAll();
    // A default width gives way to the caption and the contents at this screen's font.
    int c = 0;
    // This second pass comes after the rows are in, since the contents can't be measured before.
    // The grown width isn't put into spalten_, so the default is what gets stored and the column
    // stays free to grow.
    for (const Spalte& s : spalten_)
        if (s.sichtbar) {
            if (!s.eigen)
                setColumnWidth(c, std::max({s.breite, sizeHintForColumn(c), titelBreite(s.titel)}));
            ++c;
        }
    baut_ = false;
    einstellungenSpeichern();
    return liste.aktuell;
}

// Replaces order and visibility but leaves widths alone and doesn't redraw; the caller rebuilds.
// From A, B, C the choice (C, on), (A, off) gives C, hidden A, B. A caption unknown to spalten_ is
// dropped.
void TagesbuchungenListe::spaltenWaehlen(const std::vector<std::pair<QString, bool>>& wahl) {
    std::vector<Spalte> neu;
    for (const auto& [titel, an] : wahl)
        for (const Spalte& s : spalten_)
            if (s.titel == titel) {
                neu.push_back({s.titel, s.breite, an, s.eigen});
                break;
            }
    for (const Spalte& s : spalten_)  // columns the choice did not name stay, after the others
        if (std::none_of(neu.begin(), neu.end(), [&](const Spalte& x) { return x.titel == s.titel; }))
            neu.push_back(s);
    spalten_ = std::move(neu);
}

void TagesbuchungenListe::contextMenuEvent(QContextMenuEvent* e) {
    std::vector<frame::ColumnInfo> info;
    int nr = 0;
    for (const Spalte& s : spalten_)
        info.push_back({s.sichtbar, s.titel, true, ++nr, {}});
    const auto wahl = frame::spalten(info);
    e->accept();
    // No answer means the chooser was left without a choice, and the layout stays untouched.
    if (!wahl)
        return;
    std::vector<std::pair<QString, bool>> neu;
    for (const frame::ColumnInfo& c : wahl->columns)
        neu.push_back({c.bezeichnung, c.sichtbar});
    // Going back to the defaults also forgets dragged widths, and the following rebuild stores
    // that.
    if (wahl->defaults)
        standardSpalten();
    else
        spaltenWaehlen(neu);
    // Before the first rebuild there are no rows to show again; the choice then waits in spalten_
    // for it.
    if (db_ && buchungen_)
        aufbauen(*db_, *buchungen_);
}

}  // namespace mivo::time::bookings::forms
