/*
 * Builds a settings page from a table of text boxes and moves their values between the screen and
 * one settings section. The constructor stores each entry's key and number flag as properties on
 * its box; loading, saving and lookup then find the boxes through those properties instead of a
 * member list. The conversion between stored and shown text depends on the page kind, so both
 * directions pass it along with the key's number flag. Choosing a font only fills two boxes, and
 * the values reach the settings with the next save.
 */
#include "masters/settings/forms/TagSeite.h"

#include "frame/core/GlobalSettings.h"

#include <QDoubleValidator>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::masters::settings::forms {

TagSeite::TagSeite(Tagseite seite, QWidget* parent) : SyseinstSeite(parent), seite_(seite) {
    auto* l = new QVBoxLayout(this);
    QGroupBox* gruppe = nullptr;
    QGridLayout* g = nullptr;
    int r = 0;
    for (const Tagbox& t : tagBoxen(seite)) {
        const QString block = QString::fromUtf8(t.block);
        // The title holds the trimmed name and the property the raw one. Neighbouring blocks that
        // differ only in outer spaces therefore get separate groups under the same title, and
        // entries of one block must follow each other in the table to share a group.
        if (!gruppe || gruppe->title() != block.trimmed() || gruppe->property("block").toString() != block) {
            gruppe = new QGroupBox(block.trimmed(), this);
            gruppe->setProperty("block", block);
            g = new QGridLayout(gruppe);
            g->setColumnStretch(1, 1);
            l->addWidget(gruppe);
            r = 0;
            // The six surcharges of "Vorkalk." stand in rows: name, then percentage.
            if (seite == Tagseite::Vorkalk && block == block.trimmed()) {
                g->addWidget(new QLabel(QStringLiteral("Bezeichnung"), gruppe), 0, 1);
                g->addWidget(new QLabel(QStringLiteral("Wert in %"), gruppe), 0, 2);
                // Row 0 now holds the two column headings, so the first surcharge starts in row 1
                // and is also labelled "1".
                r = 1;
            }
        }
        const QString key = QString::fromUtf8(t.key);
        auto* box = new QLineEdit(gruppe);
        box->setObjectName(key);
        box->setProperty("tag", key);
        box->setProperty("zahl", t.zahl);
        // Tested before the number flag, so the font size accepts whole numbers only, whatever the
        // table says about it.
        if (key == kSchriftgroesse) {
            box->setValidator(new QIntValidator(0, 999, box));
        } else if (t.zahl) {
            auto* v = new QDoubleValidator(-999999.0, 999999.0, 4, box);
            // Makes the comma the decimal separator: "12,5" is accepted as twelve and a half.
            v->setLocale(QLocale(QLocale::German));
            box->setValidator(v);
        }
        const bool zeile = seite == Tagseite::Vorkalk && block == block.trimmed();
        if (zeile && t.zahl) {
            // The name box before it has already advanced r. With the first name in row 1, r is 2
            // here, and r - 1 puts the percentage beside that name. The table must therefore list
            // each name ahead of its percentage; r stays as it is for the next name.
            g->addWidget(box, r - 1, 2);
            continue;
        }
        // Surcharge rows are labelled with their row number, other boxes with the table's label,
        // or with the key itself when that label is empty.
        const QString label = zeile ? QString::number(r) : *t.label ? QString::fromUtf8(t.label) : key;
        g->addWidget(new QLabel(label, gruppe), r, 0);
        g->addWidget(box, r, 1);
        if (key == kSchriftart) {
            schriftKnopf = new QToolButton(gruppe);
            schriftKnopf->setObjectName(QStringLiteral("schriftwahl"));
            schriftKnopf->setText(QStringLiteral("A"));
            schriftKnopf->setToolTip(QStringLiteral("Schriftart und Schriftgröße auswählen"));
            g->addWidget(schriftKnopf, r, 2);
            connect(schriftKnopf, &QToolButton::clicked, this, [this] { schriftWaehlen(); });
        }
        ++r;
    }
    l->addStretch(1);
    schriftDialog = [](QWidget* p) {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, p);
        // A font "Arial" in 10 point with style "Bold" comes back as "Arial,10,Bold"; a cancelled
        // dialog gives an empty string.
        return ok ? QStringLiteral("%1,%2,%3").arg(f.family()).arg(f.pointSize()).arg(f.styleName()) : QString();
    };
}

// The tag test keeps out line edits that carry no settings key.
QList<QLineEdit*> TagSeite::tagBoxenDerSeite() const {
    QList<QLineEdit*> r;
    for (QLineEdit* b : findChildren<QLineEdit*>())
        if (!b->property("tag").toString().isEmpty())
            r << b;
    return r;
}

// The flag on the box is only an input: page and key take part in the decision. Loading and saving
// both ask here, so they treat a box alike.
bool TagSeite::istZahl(const QLineEdit* box) const {
    return tagIstZahl(seite_, box->property("tag").toString(), box->property("zahl").toBool());
}

void TagSeite::laden() {
    const QString section = tagAbschnitt(seite_);
    for (QLineEdit* b : tagBoxenDerSeite()) {
        const QString key = b->property("tag").toString();
        const bool zahl = istZahl(b);
        // The text shown for a setting without a value serves as the default of the read below,
        // whose result is converted for display once more.
        const QString vorgabe = tagAnzeige(seite_, key, zahl, std::nullopt);
        b->setText(tagAnzeige(seite_, key, zahl, frame::getglobsetting(key, vorgabe, section)));
    }
}

// Stops at the first key that fails and names it; the boxes before it have been saved by then.
QString TagSeite::schreiben() {
    const QString section = tagAbschnitt(seite_);
    for (QLineEdit* b : tagBoxenDerSeite()) {
        const QString key = b->property("tag").toString();
        if (!frame::saveglobsetting(key, tagSpeicherwert(seite_, istZahl(b), b->text()), section))
            return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(key);
    }
    return {};
}

QLineEdit* TagSeite::box(const QString& key) const {
    for (QLineEdit* b : tagBoxenDerSeite())
        if (b->property("tag").toString() == key)
            return b;
    return nullptr;
}

void TagSeite::schriftWaehlen() {
    if (!schriftDialog)
        return;
    // An empty name or a size of 0 leaves the matching box untouched, so a partial result changes
    // only what it contains.
    const Schriftwahl w = schriftwahlLesen(schriftDialog(this));
    if (!w.name.isEmpty())
        box(kSchriftart)->setText(w.name);
    if (w.groesse != 0)
        box(kSchriftgroesse)->setText(kurzeZahl(w.groesse));
}

}  // namespace mivo::masters::settings::forms
