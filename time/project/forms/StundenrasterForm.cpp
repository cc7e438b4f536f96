#include "time/project/forms/StundenrasterForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

namespace mivo::time::project::forms {

namespace {
constexpr int kVon = 1, kBis = 2, kNormal = 3, kErsteLohnart = 4;
const QColor kRot(255, 120, 120);
}  // namespace

StundenrasterForm::StundenrasterForm(const ui::FormSetup& setup, qint64 auftrag, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("zeiterfassung"));
    setWindowTitle(QStringLiteral("Zeiterfassung"));
    autosperr = false;
    db::Database& db = session().database();
    auftrag_ = rasterauftrag(db, auftrag);
    if (!auftrag_.fehler.isEmpty()) {
        if (auftrag_.fehler == QString::fromUtf8(kKeinArbeitsbeginn))
            frame::basemsgbox(auftrag_.fehler, frame::IconInformation, QStringLiteral("Abbruch"));
        else
            frame::basemsgbox(auftrag_.fehler, frame::IconStop, QStringLiteral("Abbruch"));
        return;
    }
    titleLabel()->setText(QStringLiteral("Zeiterfassung für Auftrag ") + auftrag_.nummer);
    lohnarten_ = rasterlohnarten(db);
    personen_ = rasterpersonen(db, auftrag);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Mitarbeiter:"), this));
    mitarbeiter = new QComboBox(this);
    mitarbeiter->setObjectName(QStringLiteral("mitarbeiter"));
    for (const Rasterperson& p : personen_)
        mitarbeiter->addItem(p.name, p.id);
    kopf->addWidget(mitarbeiter);
    kopf->addStretch(1);
    contentLayout()->addLayout(kopf);

    const int tage = int(auftrag_.von.daysTo(auftrag_.bis)) + 1;
    raster = new QTableWidget(kErsteLohnart + int(lohnarten_.size()), tage + 1, this);
    raster->setObjectName(QStringLiteral("raster"));
    raster->horizontalHeader()->hide();
    raster->verticalHeader()->hide();
    raster->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList titel = {QString(), QStringLiteral("Arbeitsbeginn"), QStringLiteral("Arbeitsende"), QStringLiteral("Normalstunden")};
    for (const Rasterlohnart& l : lohnarten_)
        titel << l.bez;
    fuellt_ = true;
    for (int r = 0; r < titel.size(); ++r)
        setzen(r, 0, titel[r], true, false);
    for (int c = 1; c <= tage; ++c)
        setzen(0, c, tageskopf(auftrag_.von.addDays(c - 1)), true, false);
    fuellt_ = false;
    contentLayout()->addWidget(raster, 1);
    connect(raster, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { zelleGeaendert(item); });
    disconnect(cancelButton(), nullptr, nullptr, nullptr);
    connect(cancelButton(), &QPushButton::clicked, this, [this] { abbrechen(); });
    connect(mitarbeiter, &QComboBox::currentIndexChanged, this, [this](int i) { personWaehlen(i); });
    resize(1000, 360);
    personIndex_ = personen_.empty() ? -1 : 0;
    person_ = personen_.empty() ? 0 : personen_.front().id;
    refreshgrid();
    geoeffnet_ = init();
}

void StundenrasterForm::setzen(int zeile, int spalte, const QString& text, bool gesperrt, bool kursiv) {
    QTableWidgetItem* item = raster->item(zeile, spalte);
    if (!item) {
        item = new QTableWidgetItem;
        raster->setItem(zeile, spalte, item);
    }
    item->setText(text);
    item->setFlags(gesperrt ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable));
    QFont f = item->font();
    f.setItalic(kursiv);
    item->setFont(f);
}

int StundenrasterForm::spalteVon(const QDate& tag) const {
    const qint64 d = auftrag_.von.daysTo(tag);
    return d < 0 || tag > auftrag_.bis ? -1 : int(d) + 1;
}

void StundenrasterForm::refreshgrid() {
    fuellt_ = true;
    geaendert_.clear();
    const std::vector<Rastertag> tage = rasterLaden(session().database(), auftrag_, person_, lohnarten_);
    for (const Rastertag& t : tage) {
        const int c = spalteVon(t.tag);
        setzen(0, c, tageskopf(t.tag), true, false);
        raster->item(0, c)->setBackground(t.rot ? QBrush(kRot) : QBrush());
        const bool zu = t.abgerechnet || person_ <= 0;
        setzen(kVon, c, t.von, zu, t.abgerechnet);
        setzen(kBis, c, t.bis, zu, t.abgerechnet);
        setzen(kNormal, c, t.normal, zu, t.abgerechnet);
        for (int i = 0; i < int(lohnarten_.size()); ++i) {
            const auto it = t.lohnarten.find(lohnarten_[std::size_t(i)].id);
            setzen(kErsteLohnart + i, c, it == t.lohnarten.end() ? QString() : it->second, zu, t.abgerechnet);
        }
    }
    raster->resizeColumnsToContents();
    fuellt_ = false;
}

void StundenrasterForm::zelleGeaendert(QTableWidgetItem* item) {
    if (fuellt_ || !item || item->row() < 1 || item->column() < 1)
        return;
    const int r = item->row(), c = item->column();
    const std::optional<QString> gut = r <= kBis ? uhrzeitEingabe(item->text()) : stundenEingabe(item->text());
    fuellt_ = true;
    if (!gut) {
        frame::basemsgbox(QString::fromUtf8(kUngueltigeStundenangabe), frame::IconExclamation);
        // The cell keeps the cursor until it holds a valid entry.
        QTimer::singleShot(0, raster, [this, r, c] {
            raster->setCurrentCell(r, c);
            raster->editItem(raster->item(r, c));
        });
    } else {
        item->setText(*gut);
    }
    if (!geaendert_.contains(c)) {
        geaendert_.insert(c);
        QTableWidgetItem* kopf = raster->item(0, c);
        kopf->setText(QStringLiteral("*") + kopf->text());
        raster->resizeColumnToContents(c);
    }
    fuellt_ = false;
}

bool StundenrasterForm::speichern() {
    if (geaendert_.isEmpty() || person_ <= 0)
        return true;
    // A cell still holding a refused entry is not written.
    for (int c : geaendert_)
        for (int r = 1; r < raster->rowCount(); ++r) {
            const QString text = raster->item(r, c)->text();
            if (!(r <= kBis ? uhrzeitEingabe(text) : stundenEingabe(text))) {
                frame::basemsgbox(QString::fromUtf8(kUngueltigeStundenangabe), frame::IconExclamation);
                raster->setCurrentCell(r, c);
                return false;
            }
        }
    QList<int> spalten(geaendert_.begin(), geaendert_.end());
    std::sort(spalten.begin(), spalten.end());
    std::vector<Rastereingabe> eingaben;
    for (int c : spalten) {
        Rastereingabe e;
        e.tag = auftrag_.von.addDays(c - 1);
        e.von = raster->item(kVon, c)->text();
        e.bis = raster->item(kBis, c)->text();
        e.normal = raster->item(kNormal, c)->text();
        for (int i = 0; i < int(lohnarten_.size()); ++i)
            e.lohnarten[lohnarten_[std::size_t(i)].id] = raster->item(kErsteLohnart + i, c)->text();
        eingaben.push_back(std::move(e));
    }
    Rasterergebnis erg;
    try {
        erg = rasterSpeichern(session(), auftrag_, person_, eingaben);
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Stunden wurden nicht gespeichert."), QString::fromUtf8(e.what()), frame::IconStop);
        return false;
    }
    if (!erg.gesperrt.empty()) {
        QStringList tage;
        for (const QDate& d : erg.gesperrt)
            tage << d.toString(QStringLiteral("dd.MM.yyyy"));
        frame::basemsgbox(QStringLiteral("Inzwischen abgerechnet, daher nicht geändert: ") + tage.join(QStringLiteral(", ")),
                          frame::IconExclamation);
    }
    if (!erg.fehler.isEmpty()) {
        frame::basemsgbox(erg.fehler, frame::IconStop);
        // The written days lose their marks; the refused one and those after it keep theirs.
        fuellt_ = true;
        for (int c : spalten) {
            const QDate tag = auftrag_.von.addDays(c - 1);
            if (std::find(erg.offen.begin(), erg.offen.end(), tag) != erg.offen.end())
                continue;
            geaendert_.remove(c);
            QTableWidgetItem* kopf = raster->item(0, c);
            if (kopf->text().startsWith(QLatin1Char('*')))
                kopf->setText(kopf->text().mid(1));
        }
        fuellt_ = false;
        return false;
    }
    refreshgrid();
    return true;
}

void StundenrasterForm::personWaehlen(int index) {
    if (index == personIndex_ || fuellt_)
        return;
    if (!speichern()) {
        // The edits stay with the person they were made for.
        const QSignalBlocker still(mitarbeiter);
        mitarbeiter->setCurrentIndex(personIndex_);
        return;
    }
    personIndex_ = index;
    person_ = index >= 0 ? mitarbeiter->itemData(index).toLongLong() : 0;
    refreshgrid();
}

bool StundenrasterForm::abbrechen() {
    if (!geaendert_.isEmpty() && frame::basemsgbox(kCancelQuestion, frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Abbrechen"),
                                                   15) != frame::ResultYes)
        return false;
    geaendert_.clear();
    return cancelClick();
}

bool StundenrasterForm::beforeSave() { return speichern(); }

}  // namespace mivo::time::project::forms
