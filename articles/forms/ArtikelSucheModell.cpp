/*
 * Feeds a table view with the hits of the article search and decides per search which columns
 * exist. setze takes over the rows and builds spalten_, the list that maps a column position to
 * its content; data and headerData look their column up there, so neither relies on fixed column
 * numbers. The rows change only through setze, inside a model reset, which makes attached views
 * drop their old indexes.
 */
#include "articles/forms/ArtikelSucheModell.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace mivo::articles {

namespace {

// The marker images: a green or red ball, a paper clip.
QPixmap kugel(const QColor& farbe) {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(farbe);
    m.setPen(farbe.darker(140));
    m.drawEllipse(1, 1, 10, 10);
    return p;
}

QPixmap klammer() {
    QPixmap p(12, 14);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(90, 90, 90), 1.4));
    m.drawRoundedRect(QRectF(3, 1, 6, 12), 3, 3);
    m.drawLine(QPointF(6, 4), QPointF(6, 10));
    return p;
}

}  // namespace

void ArtikelSucheModell::setze(QVector<ArtikelTreffer> zeilen, const ArtikelSuchKriterien& k) {
    beginResetModel();
    zeilen_ = std::move(zeilen);
    // The order of the appends is the order on screen. With nurMaterial and preiseSehen set and
    // the other two switches off, the list holds nine entries and the price stands in column 8;
    // without nurMaterial the kind moves in at 2 and the price goes to 9.
    spalten_ = {Inhalt::KalkOk, Inhalt::Zeichnung};
    if (!k.nurMaterial)
        spalten_ << Inhalt::Art;
    spalten_ << Inhalt::Nr << Inhalt::Rev << Inhalt::Artikel << Inhalt::Zgnr << Inhalt::Werkstoff << Inhalt::Abmessungen;
    if (k.bearbeitung)
        spalten_ << Inhalt::Bearbeiter << Inhalt::Bearbeitung;
    if (k.kundeAnzeigen)
        spalten_ << Inhalt::Kunde;
    if (k.preiseSehen)
        spalten_ << Inhalt::VKPreis;
    endResetModel();
}

QVariant ArtikelSucheModell::data(const QModelIndex& index, int role) const {
    // zeile gives null for a row outside the list, which also covers an invalid index with its row
    // of -1.
    const ArtikelTreffer* t = zeile(index.row());
    if (!t || index.column() >= spalten_.size())
        return {};
    const Inhalt was = spalten_[index.column()];
    if (role == Qt::DecorationRole) {
        // Drawn once, at the first decoration request: a QPixmap needs the running GUI
        // application, so these can't be globals at namespace scope.
        static const QPixmap gruen = kugel(QColor(40, 170, 60)), rot = kugel(QColor(210, 40, 40)), clip = klammer();
        if (was == Inhalt::KalkOk)
            return t->kalkOk ? gruen : rot;
        if (was == Inhalt::Zeichnung && !t->ohneZeichnung)
            return clip;
        return {};
    }
    if (role == Qt::FontRole && t->erledigt) {
        QFont f = QApplication::font();
        f.setStrikeOut(true);
        return f;
    }
    if (role == Qt::TextAlignmentRole && was == Inhalt::VKPreis)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (was) {
    case Inhalt::Art: return t->art;
    case Inhalt::Nr: return t->nummer;
    case Inhalt::Rev: return t->revision;
    case Inhalt::Artikel: return t->kurztext;
    case Inhalt::Zgnr: return t->zeichnung;
    case Inhalt::Werkstoff: return t->werkstoff;
    case Inhalt::Abmessungen: return t->abmessungen;
    case Inhalt::Bearbeiter: return t->bearbeiter;
    case Inhalt::Bearbeitung: return t->bearbeitung.isValid() ? t->bearbeitung.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
    case Inhalt::Kunde: return t->kunde;
    // A price whose text is 12.50 shows as 12,50. The result is a string, so sorting on the
    // display role would compare characters, not amounts.
    case Inhalt::VKPreis: return t->vkPreis.toString(2).replace(u'.', u',');
    default: return {};
    }
}

QVariant ArtikelSucheModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= spalten_.size())
        return {};
    // Indexed by the enum value, so the texts must keep the order and number of Inhalt; a new
    // entry there needs its name at the same place here.
    static const char* const namen[] = {"KalkOk", "Zeichnung", "art", "nr", "Rev", "Artikel", "zgnr", "Werkstoff", "Abmessungen",
                                        "Bearbeiter", "Bearbeitung", "Kunde", "VKPreis"};
    const Inhalt was = spalten_[section];
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(namen[int(was)]);
    if (role == Qt::ToolTipRole) {
        if (was == Inhalt::KalkOk)
            return QStringLiteral("Kalkulation fertig");
        if (was == Inhalt::Zeichnung)
            return QStringLiteral("Zeichnung hinterlegt");
    }
    return {};
}

Qt::ItemFlags ArtikelSucheModell::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace mivo::articles
