#include "masters/forms/AdrFlexZusatz.h"

#include "masters/AdresseFormStand.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace mivo::masters {

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

AdrFlexZusatz::AdrFlexZusatz(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("FlexZusatz_Adresse1"));
    auto* layout = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto knopf = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(n(name));
        b->setAutoDefault(false);
        leiste->addWidget(b);
        return b;
    };
    zurueck = knopf(QStringLiteral("<"), "zurueck");
    text2 = new QLineEdit(this);
    text2->setObjectName(QStringLiteral("text2"));
    text2->setMaximumWidth(50);
    leiste->addWidget(text2);
    leiste->addWidget(new QLabel(QStringLiteral("von"), this));
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setReadOnly(true);
    text1->setMaximumWidth(50);
    leiste->addWidget(text1);
    vor = knopf(QStringLiteral(">"), "vor");
    basebutton9 = knopf(QStringLiteral("Gehe zu"), "basebutton9");
    leiste->addStretch(1);
    command6 = knopf(QStringLiteral("Neue Zeile"), "command6");
    layout->addLayout(leiste);

    container1 = new QWidget(this);
    container1->setObjectName(QStringLiteral("container1"));
    container2 = new QWidget(container1);
    container2->setObjectName(QStringLiteral("container2"));
    scrollbar1 = new QScrollBar(Qt::Vertical, container1);
    scrollbar1->setObjectName(QStringLiteral("scrollbar1"));
    scrollbar1->setSingleStep(24);
    container1->installEventFilter(this);
    layout->addWidget(container1, 1);

    connect(scrollbar1, &QScrollBar::valueChanged, this, [this] { panelAnpassen(); });
    connect(zurueck, &QPushButton::clicked, this, [this] { blaettern(-1); });
    connect(vor, &QPushButton::clicked, this, [this] { blaettern(1); });
    connect(command6, &QPushButton::clicked, this, [this] { zwerteanzeigen(daten_->neueZeile(), 5); });
    connect(basebutton9, &QPushButton::clicked, this, [this] {
        const QVector<qint64> zeilen = daten_->zeilen();
        const int nr = text2->text().trimmed().toInt();
        if (nr >= 1 && nr <= zeilen.size())
            zwerteanzeigen(zeilen[nr - 1], 10, nr);
    });
}

void AdrFlexZusatz::auffrischen() {
    if (!daten_)
        daten_ = std::make_unique<FlexDaten>(form_.session(), stand_.nadrid);
    if (!gelistet_) {
        gelistet_ = true;
        ersteNeu_ = daten_->oeffnen();
        text1->setText(QString::number(daten_->zeilen().size()));
    }
    if (!gebaut_) {
        gebaut_ = true;
        bauen();
    }
}

void AdrFlexZusatz::bauen() {
    const QVector<FlexFeld>& felder = daten_->felder();
    if (felder.isEmpty()) {
        basebutton9->hide();
        return;
    }
    daten_->kopienAnlegen();
    const QVector<qint64> zeilen = daten_->zeilen();
    const QString kopie = flexKopie(zeilen.value(0));
    auto* raster = new QGridLayout(container2);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    int zeileLinks = 0, zeileRechts = 0;
    for (const FlexFeld& f : felder) {
        const bool links = f.spalte == 1;
        const int zeile = links ? zeileLinks++ : zeileRechts++;
        const int spalte = links ? 0 : 2;
        auto* label = new QLabel(f.name, container2);
        label->setWordWrap(true);
        label->setFixedHeight(2 * label->fontMetrics().height() + 2);
        label->setMinimumWidth(110);
        raster->addWidget(label, zeile, spalte);
        const QString tag = QString::number(f.id);
        QWidget* w = nullptr;
        ui::BoundControl* bc = nullptr;
        switch (f.art) {
        case FlexArt::Auswahl: {
            auto* c = new ui::BaseCombo(container2);
            const QStringList liste = flexAuswahl(form_.session().database(), f.id);
            c->setRowSource(liste, QVariantList(liste.begin(), liste.end()));
            w = c;
            bc = c;
            break;
        }
        case FlexArt::Logisch: {
            auto* c = new ui::BaseCheckBox(QString(), container2);
            w = c;
            bc = c;
            break;
        }
        case FlexArt::Tabelle: {
            auto* c = new ui::BaseComboText(container2);
            c->settings.ntype = f.tabId;
            if (f.tabId == 1) {
                c->settings.ctable = QStringLiteral("adresse_flex");
                c->settings.canzeigefeld = n(mivo::fields::adresse::adr_cmatch);
            } else {
                c->settings.canzeigefeld = n(mivo::fields::artikel::art_ckbez);
            }
            w = c;
            bc = c;
            break;
        }
        default: {
            auto* c = new ui::BaseTextBox(container2);
            w = c;
            bc = c;
            break;
        }
        }
        w->setProperty("Tag", tag);
        w->setEnabled(!f.fest);
        form_.binder().bind(*bc, kopie, flexSpalte(f.id));
        if (auto* lookup = dynamic_cast<ui::BaseComboText*>(w))
            lookup->Init();
        felder_.insert(tag, bc);
        w->installEventFilter(this);
        label->show();  // the page is shown already: controls added now show on their own only later
        w->show();
        if (f.art == FlexArt::Tabelle) {
            auto* zeilenBox = new QHBoxLayout;
            zeilenBox->addWidget(w, 1);
            auto* menge = new ui::BaseTextBox(container2);
            menge->setProperty("Tag", tag + QStringLiteral("b"));
            menge->setMaximumWidth(60);
            menge->setVisible(f.mitMenge());
            menge->setEnabled(!f.fest);
            menge->installEventFilter(this);
            form_.binder().bind(*menge, kopie, flexSpalte(f.id, true));
            felder_.insert(tag + QStringLiteral("b"), menge);
            zeilenBox->addWidget(menge);
            if (f.fremd || f.tabId == 1) {
                // Outside articles and addresses: narrower, kept at the left of their column.
                w->setMinimumWidth(260);  // the short name in full beside the two buttons
                w->setMaximumWidth(360);
                zeilenBox->addStretch(1);
            }
            raster->addLayout(zeilenBox, zeile, spalte + 1);
        } else {
            raster->addWidget(w, zeile, spalte + 1);
        }
    }
    raster->setRowStretch(std::max(zeileLinks, zeileRechts), 1);
    for (qint64 z : zeilen)
        zwerteanzeigen(z);
    if (stand_.nMotorId > 0 && zeilen.contains(stand_.nMotorId))
        zwerteanzeigen(stand_.nMotorId, 1);
    else
        zwerteanzeigen(zeilen.value(0), ersteNeu_ ? 20 : 0);
    panelAnpassen();
}

void AdrFlexZusatz::zwerteanzeigen(std::optional<qint64> nzpoid, int code, int nummer) {
    if (!daten_)
        return;
    if (nzpoid && *nzpoid != gezeigt_) {
        for (auto it = felder_.cbegin(); it != felder_.cend(); ++it) {
            const bool menge = it.key().endsWith(QLatin1Char('b'));
            const qint64 feld = QString(it.key()).remove(QLatin1Char('b')).toLongLong();
            form_.binder().bind(**it, flexKopie(*nzpoid), flexSpalte(feld, menge));
        }
    }
    const FlexAnzeige a = daten_->zwerteanzeigen(nzpoid, code, nummer, text2->text().trimmed().toInt());
    gezeigt_ = a.zeile;
    text2->setText(QString::number(a.aktuell));
    if (code != 10)
        text1->setText(QString::number(a.gesamt));
    for (ui::BoundControl* c : felder_)
        c->refreshFromCursor();
}

void AdrFlexZusatz::blaettern(int richtung) {
    const QVector<qint64> zeilen = daten_ ? daten_->zeilen() : QVector<qint64>{};
    const int i = int(zeilen.indexOf(gezeigt_)) + richtung;
    if (i >= 0 && i < zeilen.size())
        zwerteanzeigen(zeilen[i], richtung);
}

void AdrFlexZusatz::mausrad(int delta) {
    scrollbar1->setValue(std::clamp(scrollbar1->value() - delta / 5, 0, scrollbar1->maximum()));
}

void AdrFlexZusatz::panelAnpassen() {
    const int hoehe = container2->layout() ? container2->layout()->sizeHint().height() : 0;
    const int rest = std::max(0, hoehe - container1->height());
    scrollbar1->setRange(0, rest);
    scrollbar1->setPageStep(std::max(1, container1->height()));
    scrollbar1->setVisible(rest > 0);
    const int breite = container1->width() - (rest > 0 ? scrollbar1->sizeHint().width() : 0);
    scrollbar1->setGeometry(breite, 0, scrollbar1->sizeHint().width(), container1->height());
    container2->setGeometry(0, -scrollbar1->value(), std::max(0, breite), std::max(hoehe, container1->height()));
}

bool AdrFlexZusatz::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container1 && event->type() == QEvent::Resize)
        panelAnpassen();
    if (watched != container1 && event->type() == QEvent::Wheel) {
        mausrad(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return AdrSeitenInhalt::eventFilter(watched, event);
}

void AdrFlexZusatz::wheelEvent(QWheelEvent* event) {
    mausrad(event->angleDelta().y());
    event->accept();
}

}  // namespace mivo::masters
