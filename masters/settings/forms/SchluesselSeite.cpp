#include "masters/settings/forms/SchluesselSeite.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/login/PasswordHash.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace mivo::masters::settings::forms {

SchluesselSeite::SchluesselSeite(const QString& section, const std::vector<Wertschluessel>& schluessel, QWidget* parent)
    : SyseinstSeite(parent), section_(section) {
    auto* g = new QGridLayout(this);
    int r = 0;
    zeilen_.reserve(schluessel.size());
    for (const Wertschluessel& s : schluessel) {
        Zeile z{s};
        const QString key = QString::fromUtf8(s.key);
        QWidget* box = nullptr;
        if (s.art == Wertart::Zahl) {
            z.zahl = new QDoubleSpinBox(this);
            z.zahl->setLocale(QLocale(QLocale::German));
            z.zahl->setDecimals(2);
            z.zahl->setRange(-999999999.0, 999999999.0);
            box = z.zahl;
        } else {
            z.text = new QLineEdit(this);
            if (s.art == Wertart::Zahlencode)
                z.text->setEchoMode(QLineEdit::Password);
            box = z.text;
        }
        box->setObjectName(key);
        box->setProperty("tag", key);
        g->addWidget(new QLabel(QString::fromUtf8(s.caption), this), r, 0);
        g->addWidget(box, r, 1);
        g->addWidget(new QLabel(QString::fromUtf8(s.nachsatz), this), r, 2);
        zeilen_.push_back(z);
        ++r;
    }
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    for (Zeile& z : zeilen_) {
        if (!z.text)
            continue;
        if (z.s.art == Wertart::Zahlencode)
            connect(z.text, &QLineEdit::textEdited, this, [this] { codeGeaendert_ = true; });
        if (z.s.art != Wertart::Text) {
            const std::size_t i = std::size_t(&z - zeilen_.data());
            connect(z.text, &QLineEdit::editingFinished, this, [this, i] { verlassen(zeilen_[i]); });
        }
    }
}

void SchluesselSeite::laden() {
    for (Zeile& z : zeilen_) {
        const QString v = frame::getglobsetting(QString::fromUtf8(z.s.key), {}, section_);
        if (z.zahl) {
            z.zahl->setValue(zahlWert(v));
        } else if (z.s.art == Wertart::Zahlencode) {
            gespeicherterCode_ = v;
            codeGeaendert_ = false;
            const bool geschuetzt = frame::isPasswordHash(v);
            z.text->setText(geschuetzt ? QString() : v);
            z.text->setPlaceholderText(geschuetzt ? QStringLiteral("Zahlenkombination ist hinterlegt") : QString());
        } else {
            z.text->setText(v);
        }
    }
}

void SchluesselSeite::verlassen(Zeile& z) {
    if (meldet_)
        return;
    const QString m = nurZiffernMeldung(z.text->text());
    if (m.isEmpty())
        return;
    meldet_ = true;
    frame::basemsgbox(m, frame::IconExclamation, QStringLiteral("mivo"));
    z.text->setFocus();
    meldet_ = false;
}

QString SchluesselSeite::pruefen() {
    for (const Zeile& z : zeilen_)
        if (z.text && z.s.art != Wertart::Text)
            if (const QString m = nurZiffernMeldung(z.text->text()); !m.isEmpty())
                return QString::fromUtf8(z.s.caption).trimmed() + QStringLiteral(": ") + m;
    return {};
}

QString SchluesselSeite::wert(const Zeile& z) const {
    if (z.zahl)
        return plainZahl(z.zahl->value());
    if (z.s.art != Wertart::Zahlencode)
        return z.text->text();
    // An empty box keeps the stored code unless the user emptied it.
    if (!z.text->text().isEmpty())
        return zahlencodeSchuetzen(z.text->text());
    return codeGeaendert_ ? QString() : zahlencodeSchuetzen(gespeicherterCode_);
}

QString SchluesselSeite::schreiben() {
    for (const Zeile& z : zeilen_) {
        const QString key = QString::fromUtf8(z.s.key);
        const QString v = wert(z);
        if (!frame::saveglobsetting(key, v, section_))
            return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(key);
        if (z.s.art == Wertart::Zahlencode)
            gespeicherterCode_ = v;
    }
    return {};
}

QLineEdit* SchluesselSeite::textbox(const QString& key) const {
    for (const Zeile& z : zeilen_)
        if (z.text && QString::fromUtf8(z.s.key) == key)
            return z.text;
    return nullptr;
}

QDoubleSpinBox* SchluesselSeite::zahlbox(const QString& key) const {
    for (const Zeile& z : zeilen_)
        if (z.zahl && QString::fromUtf8(z.s.key) == key)
            return z.zahl;
    return nullptr;
}

}  // namespace mivo::masters::settings::forms
