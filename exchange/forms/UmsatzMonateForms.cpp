#include "exchange/forms/UmsatzMonateForms.h"

#include "exchange/statistics/UmsatzMonate.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace M = mivo::fields::umsaetze;
namespace W = mivo::fields::werk;
using db::Decimal;

namespace {

const QString kParameter = QStringLiteral("curparameter");
const QString kVon = QStringLiteral("dvon");
const QString kBis = QStringLiteral("dbis");

QString geld(const Decimal& d) {
    static const QLocale de(QLocale::German, QLocale::Germany);
    return de.toString(d.toDouble(), 'f', 2);
}

// An amount as typed: German grouping and decimal comma, or a plain point.
std::optional<Decimal> betragLesen(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return Decimal(0);
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    std::optional<Decimal> d = Decimal::parse(t);
    if (!d)
        return std::nullopt;
    std::optional<Decimal> r = d->rescaled(2);
    // N(10,2): eight digits before the point.
    if (!r || r->abs() >= Decimal(100000000))
        return std::nullopt;
    return r;
}

}  // namespace

UmsatzBerechnungForm::UmsatzBerechnungForm(const ui::FormSetup& setup, const QDate& heute, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("umsaetze"));
    setWindowTitle(QStringLiteral("Berechnung Umsätze"));
    setModal(true);
    const statistics::Monatszeitraum vorgabe = statistics::monatsVorgabe(heute);
    db::Cursor& p = session().createCursor(kParameter, {{kVon, db::FieldType::Date}, {kBis, db::FieldType::Date}});
    p.append();
    p.setValue(kVon, db::Value(vorgabe.von));
    p.setValue(kBis, db::Value(vorgabe.bis));
    auto* haupt = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), this), 0, 0);
    von = new ui::BaseTextBox(this);
    von->setObjectName(kVon);
    von->lnichtdatum = true;
    binder().bind(*von, kParameter, kVon);
    raster->addWidget(von, 0, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("bis"), this), 0, 2);
    bis = new ui::BaseTextBox(this);
    bis->setObjectName(kBis);
    bis->lnichtdatum = true;
    binder().bind(*bis, kParameter, kBis);
    raster->addWidget(bis, 0, 3);
    haupt->addLayout(raster);
    auto* knoepfe = new QHBoxLayout;
    aendern = ui::addRowButton(knoepfe, this, QStringLiteral("Umsätze ändern"), [this] { aendernClick(); });
    aendern->setObjectName(QStringLiteral("aendern"));
    knoepfe->addStretch();
    ok = ui::addRowButton(knoepfe, this, QStringLiteral("OK"), [this] { frame::geschuetzt(windowTitle(), [this] { okClick(); }); });
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    abbrechen = ui::addRowButton(knoepfe, this, QStringLiteral("Abbrechen"), [this] { cancelClick(); });
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    haupt->addLayout(knoepfe);
}

bool UmsatzBerechnungForm::okClick() {
    if (!von->confirm() || !bis->confirm())
        return false;
    const db::Cursor& p = *session().cursor(kParameter);
    dvon = p.value(kVon).toDate();
    dbis = p.value(kBis).toDate();
    const statistics::MonatsLauf lauf = statistics::umsaetzeBerechnen(session().database(), dvon, dbis);
    if (lauf == statistics::MonatsLauf::Unzulaessig || lauf == statistics::MonatsLauf::AnderswoImGange)
        return false;
    finish(QDialog::Accepted);
    return true;
}

void UmsatzBerechnungForm::cancelClick() {
    labort = true;
    finish(QDialog::Rejected);
}

void UmsatzBerechnungForm::aendernClick() {
    ui::FormSetup s = setup();
    s.formName = QStringLiteral("umsaetze2");
    s.sharedSession = nullptr;
    UmsatzAnzeigeForm anzeige(s, this);
    anzeige.exec();
}

// ---- umsaetze2 ----------------------------------------------------------------------------------

UmsatzAnzeigeForm::UmsatzAnzeigeForm(const ui::FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("umsaetze2"));
    setWindowTitle(QStringLiteral("Umsätze"));
    setModal(true);
    db::Database& d = session().database();
    const QString f = d.falseLiteral();
    QHash<qint64, QString> werke;
    auto* haupt = new QVBoxLayout(this);
    bereich = new QComboBox(this);
    bereich->setObjectName(QStringLiteral("bereich"));
    {
        QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", W::wer_nid, W::wer_cbez, W::kTable, W::wer_cbez).arg(f));
        const db::Row row(q);
        while (q.next()) {
            const QString name = row.text(W::wer_cbez).trimmed();
            werke.insert(row.id(W::wer_nid), name);
            bereich->addItem(name, row.id(W::wer_nid));
        }
    }
    {
        QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}, {}, {}",
                                         M::ums_nid, M::ums_nwerid, M::ums_nmonat, M::ums_njahr, M::ums_lintern, M::ums_nreg, M::ums_naltquot,
                                         M::ums_nneuquot, M::ums_ngut, M::ums_nschrott, M::ums_numsatz, M::kTable, M::ums_njahr, M::ums_nmonat,
                                         M::ums_nid)
                                 .arg(f));
        const db::Row row(q);
        while (q.next()) {
            Zeile z;
            z.id = row.id(M::ums_nid);
            z.werk = row.id(M::ums_nwerid);
            if (!werke.contains(z.werk))
                continue;  // rows of areas without plant stay stored, unlisted
            z.monat = row.value(M::ums_nmonat).toInt();
            z.jahr = row.value(M::ums_njahr).toInt();
            z.intern = db::storedBool(row.value(M::ums_lintern));
            z.reg = db::storedDecimal(row.value(M::ums_nreg));
            z.altquot = db::storedDecimal(row.value(M::ums_naltquot));
            z.neuquot = db::storedDecimal(row.value(M::ums_nneuquot));
            z.gut = db::storedDecimal(row.value(M::ums_ngut));
            z.schrott = db::storedDecimal(row.value(M::ums_nschrott));
            z.umsatz = db::storedDecimal(row.value(M::ums_numsatz));
            z.bereich = werke.value(z.werk);
            zeilen_.push_back(z);
        }
    }
    liste = new QTableWidget(0, 8, this);
    liste->setObjectName(QStringLiteral("grid1"));
    liste->setHorizontalHeaderLabels({QStringLiteral("monat"), QStringLiteral("Jahr"), QStringLiteral("Bereich"), QStringLiteral("Rechnungsausgang"),
                                      QStringLiteral("Quotierung_Vormonate"), QStringLiteral("Quotierung_aktuell"), QStringLiteral("Gutschriften"),
                                      QStringLiteral("Gesamt")});
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont klein = liste->font();
    klein.setPointSize(8);
    liste->setFont(klein);
    liste->verticalHeader()->hide();
    haupt->addWidget(liste);
    auto* gruppe = new QHBoxLayout;
    extern_ = new QRadioButton(QStringLiteral("externe Rechnungen"), this);
    intern_ = new QRadioButton(QStringLiteral("interne Rechnungen"), this);
    extern_->setChecked(true);
    gruppe->addWidget(extern_);
    gruppe->addWidget(intern_);
    gruppe->addStretch();
    haupt->addLayout(gruppe);
    auto* raster = new QGridLayout;
    auto feld = [&](const QString& text, QWidget* w, int r, int c) {
        raster->addWidget(new ui::BaseLabel(text, this), r, c * 2);
        raster->addWidget(w, r, c * 2 + 1);
    };
    monat = new QSpinBox(this);
    monat->setRange(1, 12);
    jahr = new QSpinBox(this);
    jahr->setRange(1900, 2400);
    rechnungen = new QLineEdit(this);
    altquot = new QLineEdit(this);
    neuquot = new QLineEdit(this);
    gutschriften = new QLineEdit(this);
    schrott = new QLineEdit(this);
    feld(QStringLiteral("Monat"), monat, 0, 0);
    feld(QStringLiteral("Jahr"), jahr, 0, 1);
    feld(QStringLiteral("Bereich"), bereich, 0, 2);
    feld(QStringLiteral("Rechnungen"), rechnungen, 1, 0);
    feld(QStringLiteral("Quotierung Vormonate"), altquot, 1, 1);
    feld(QStringLiteral("Quotierung aktuell"), neuquot, 1, 2);
    feld(QStringLiteral("Gutschriften"), gutschriften, 2, 0);
    feld(QStringLiteral("Schrottgutschriften"), schrott, 2, 1);
    haupt->addLayout(raster);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = ui::addRowButton(knoepfe, this, QStringLiteral("OK"), [this] { frame::geschuetzt(windowTitle(), [this] { okClick(); }); });
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = ui::addRowButton(knoepfe, this, QStringLiteral("Abbrechen"), [this] { reject(); });
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    haupt->addLayout(knoepfe);

    for (QLineEdit* e : {rechnungen, altquot, neuquot, gutschriften, schrott})
        connect(e, &QLineEdit::textEdited, this, [this] { setLchangedreally(true); });
    for (QSpinBox* s : {monat, jahr})
        connect(s, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
            if (!zeigt_)
                setLchangedreally(true);
        });
    connect(bereich, qOverload<int>(&QComboBox::activated), this, [this] { setLchangedreally(true); });
    connect(extern_, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            gruppeWaehlen(false);
    });
    connect(intern_, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            gruppeWaehlen(true);
    });
    connect(liste, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (feldUebernehmen())
            zeileWaehlen(r);
    });
    gruppeWaehlen(false);
}

void UmsatzAnzeigeForm::listeFuellen() {
    liste->blockSignals(true);
    liste->setRowCount(int(sichtbar_.size()));
    for (int r = 0; r < int(sichtbar_.size()); ++r) {
        const Zeile& z = zeilen_[std::size_t(sichtbar_[std::size_t(r)])];
        const QStringList texte{QString::number(z.monat), QString::number(z.jahr), z.bereich, geld(z.reg), geld(z.altquot), geld(z.neuquot),
                                geld(z.gut), geld(z.umsatz)};
        for (int c = 0; c < texte.size(); ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            if (c != 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            liste->setItem(r, c, item);
        }
    }
    liste->resizeColumnsToContents();
    liste->blockSignals(false);
}

void UmsatzAnzeigeForm::gruppeWaehlen(bool intern) {
    if (!feldUebernehmen())
        return;
    sichtbar_.clear();
    for (int i = 0; i < int(zeilen_.size()); ++i)
        if (zeilen_[std::size_t(i)].intern == intern)
            sichtbar_.push_back(i);
    listeFuellen();
    aktuell_ = -1;
    zeileWaehlen(sichtbar_.empty() ? -1 : 0);
    if (!sichtbar_.empty()) {
        liste->blockSignals(true);
        liste->setCurrentCell(0, 0);
        liste->blockSignals(false);
    }
}

void UmsatzAnzeigeForm::zeileWaehlen(int listenzeile) {
    aktuell_ = listenzeile >= 0 && listenzeile < int(sichtbar_.size()) ? sichtbar_[std::size_t(listenzeile)] : -1;
    felderZeigen();
}

void UmsatzAnzeigeForm::felderZeigen() {
    zeigt_ = true;
    const bool da = aktuell_ >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{monat, jahr, bereich, rechnungen, altquot, neuquot, gutschriften, schrott})
        w->setEnabled(da);
    if (da) {
        const Zeile& z = zeilen_[std::size_t(aktuell_)];
        monat->setValue(z.monat);
        jahr->setValue(z.jahr);
        bereich->setCurrentIndex(bereich->findData(z.werk));
        rechnungen->setText(geld(z.reg));
        altquot->setText(geld(z.altquot));
        neuquot->setText(geld(z.neuquot));
        gutschriften->setText(geld(z.gut));
        schrott->setText(geld(z.schrott));
    }
    zeigt_ = false;
}

bool UmsatzAnzeigeForm::feldUebernehmen() {
    if (aktuell_ < 0)
        return true;
    Zeile& z = zeilen_[std::size_t(aktuell_)];
    Decimal werte[5];
    QLineEdit* felder[5] = {rechnungen, altquot, neuquot, gutschriften, schrott};
    for (int i = 0; i < 5; ++i) {
        const std::optional<Decimal> d = betragLesen(felder[i]->text());
        if (!d) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie einen gültigen Betrag ein."), frame::IconExclamation);
            felder[i]->setFocus();
            return false;
        }
        werte[i] = *d;
    }
    const qint64 werk = bereich->currentData().toLongLong();
    const bool anders = z.monat != monat->value() || z.jahr != jahr->value() || z.werk != werk || z.reg != werte[0] || z.altquot != werte[1] ||
                        z.neuquot != werte[2] || z.gut != werte[3] || z.schrott != werte[4];
    if (anders) {
        z.monat = monat->value();
        z.jahr = jahr->value();
        z.werk = werk;
        z.reg = werte[0];
        z.altquot = werte[1];
        z.neuquot = werte[2];
        z.gut = werte[3];
        z.schrott = werte[4];
        z.geaendert = true;
    }
    return true;
}

bool UmsatzAnzeigeForm::okClick() {
    if (!feldUebernehmen())
        return false;
    db::Database& d = session().database();
    db::Transaction t(d);
    for (const Zeile& z : zeilen_) {
        if (!z.geaendert)
            continue;
        d.exec(db::sqlText(u"UPDATE {} SET {} = ?, {} = ?, {} = ?, {} = ?, {} = ?, {} = ?, {} = ?, {} = ? WHERE {} = ?", M::kTable, M::ums_nmonat,
                           M::ums_njahr, M::ums_nwerid, M::ums_nreg, M::ums_naltquot, M::ums_nneuquot, M::ums_ngut, M::ums_nschrott, M::ums_nid),
               {z.monat, z.jahr, z.werk, z.reg.toString(2), z.altquot.toString(2), z.neuquot.toString(2), z.gut.toString(2), z.schrott.toString(2), z.id});
    }
    statistics::umsaetzeNachrechnen(d);
    t.commit();
    setLchangedreally(false);
    finish(QDialog::Accepted);
    return true;
}

}  // namespace mivo::exchange::forms
