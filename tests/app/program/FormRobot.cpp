#include "tests/app/program/FormRobot.h"

#include "tests/support/Tippen.h"

#include "app/GermanTranslations.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboArtikel.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/FieldText.h"
#include "ui/base/GridTextBox.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/TimeMask.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

#include <functional>
#include <optional>
#include <stdexcept>

namespace mivo::test {

namespace {

// Words of an English user interface that no German caption of ours holds ("User" is one of
// the program's own German words).
const QSet<QString>& englischeWoerter() {
    static const QSet<QString> woerter{
        QStringLiteral("cancel"), QStringLiteral("apply"),   QStringLiteral("close"),    QStringLiteral("yes"),
        QStringLiteral("save"),   QStringLiteral("open"),    QStringLiteral("delete"),   QStringLiteral("remove"),
        QStringLiteral("browse"), QStringLiteral("select"),  QStringLiteral("reset"),    QStringLiteral("help"),
        QStringLiteral("back"),   QStringLiteral("next"),    QStringLiteral("finish"),   QStringLiteral("discard"),
        QStringLiteral("retry"),  QStringLiteral("ignore"),  QStringLiteral("abort"),    QStringLiteral("directory"),
        QStringLiteral("folder"), QStringLiteral("file"),    QStringLiteral("print"),    QStringLiteral("search"),
        QStringLiteral("new"),    QStringLiteral("add"),     QStringLiteral("edit"),     QStringLiteral("settings"),
        QStringLiteral("the"),    QStringLiteral("and"),     QStringLiteral("of"),       QStringLiteral("date"),
        QStringLiteral("price"),  QStringLiteral("amount"),  QStringLiteral("quantity"), QStringLiteral("customer"),
        QStringLiteral("supplier"), QStringLiteral("article"), QStringLiteral("order"),  QStringLiteral("invoice"),
        QStringLiteral("total"),  QStringLiteral("description"), QStringLiteral("number"), QStringLiteral("none"),
        QStringLiteral("undo"),   QStringLiteral("redo"),    QStringLiteral("copy"),     QStringLiteral("paste"),
        QStringLiteral("cut"),    QStringLiteral("today"),   QStringLiteral("week"),     QStringLiteral("month"),
        QStringLiteral("year"),   QStringLiteral("error"),    QStringLiteral("warning"),
    };
    return woerter;
}

QString ohneKuerzel(QString text) { return text.remove(QLatin1Char('&')).simplified(); }

bool klingtEnglisch(const QString& text) {
    static const QRegularExpression trenner(QStringLiteral("[^\\p{L}]+"));
    const QStringList woerter = text.split(trenner, Qt::SkipEmptyParts);
    for (const QString& w : woerter)
        if (englischeWoerter().contains(w.toLower()))
            return true;
    return false;
}

// Every caption of the window a user reads: title, labels, buttons, group and tab titles,
// column headers.
QStringList sichtbareBeschriftungen(QWidget* fenster) {
    QStringList texte{fenster->windowTitle()};
    for (auto* l : fenster->findChildren<QLabel*>())
        if (l->isVisibleTo(fenster) && l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text()))
            texte << ohneKuerzel(l->text());
    for (auto* b : fenster->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(fenster))
            texte << ohneKuerzel(b->text());
    for (auto* g : fenster->findChildren<QGroupBox*>())
        if (g->isVisibleTo(fenster))
            texte << ohneKuerzel(g->title());
    for (auto* t : fenster->findChildren<QTabBar*>())
        if (t->isVisibleTo(fenster))
            for (int i = 0; i < t->count(); ++i)
                texte << ohneKuerzel(t->tabText(i));
    for (auto* v : fenster->findChildren<QAbstractItemView*>()) {
        if (!v->isVisibleTo(fenster) || !v->model())
            continue;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            texte << v->model()->headerData(c, Qt::Horizontal).toString().simplified();
    }
    texte.removeAll(QString());
    return texte;
}

// What a user types into a box of that field: short, valid for its type and width.
QString tippwert(const ui::BaseTextBox& box) {
    const db::FieldMeta& f = box.effectiveField();
    if (box.istime)
        return QStringLiteral("0815");
    switch (f.type) {
    case db::FieldType::Numeric:
        return f.decimals > 0 && f.width - f.decimals > 2 ? QStringLiteral("7,5") : QStringLiteral("7");
    case db::FieldType::Integer:
        return QStringLiteral("7");
    case db::FieldType::Date:
        return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    case db::FieldType::Character: {
        const int laenge = box.maxLength() > 0 && box.maxLength() < 4 ? box.maxLength() : 4;
        return QStringLiteral("Robo").left(laenge);
    }
    default:
        return {};
    }
}

QString boxName(const QWidget& w, const ui::BoundControl* gebunden) {
    if (!w.objectName().isEmpty())
        return w.objectName();
    if (!w.accessibleName().isEmpty())
        return w.accessibleName();
    if (gebunden && !gebunden->fieldName().isEmpty())
        return gebunden->fieldName();
    const QWidget* p = w.parentWidget();
    for (; p && p->objectName().isEmpty(); p = p->parentWidget()) {
    }
    return QStringLiteral("%1 in %2").arg(QString::fromUtf8(w.metaObject()->className()),
                                          p ? p->objectName() : w.window()->windowTitle());
}

// A box that belongs to a composite lookup (its own type-ahead) is driven as a whole or not at all.
bool teilEinerAuswahl(QWidget* w, QWidget* fenster) {
    for (QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (qobject_cast<ui::BaseComboText*>(p) || qobject_cast<ui::BaseComboArtikel*>(p) || qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

// The field a control is bound to in its cursor's current row; nothing when it stands on none.
std::optional<db::Value> gebunden(ui::BoundControl* control) {
    db::Cursor* c = control->isBound() ? control->cursor() : nullptr;
    if (!c || c->eof() || c->bof())
        return std::nullopt;
    return c->value(control->fieldName());
}

bool gleich(const db::Value& a, const db::Value& b, db::FieldType typ) {
    if (typ == db::FieldType::Character || typ == db::FieldType::Memo)
        return a.toString().trimmed().compare(b.toString().trimmed(), Qt::CaseInsensitive) == 0;
    return a == b;
}

// Signals a button acts through; a button none of them reaches does nothing.
struct Empfaenger : QObject {
    int zahl(const char* signal) const { return receivers(signal); }
};
bool ohneWirkung(QAbstractButton* b) {
    if (auto* t = qobject_cast<QToolButton*>(b); t && (t->menu() || t->defaultAction()))
        return false;
    if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu())
        return false;
    if (qobject_cast<QDialogButtonBox*>(b->parentWidget()) || b->group())
        return false;
    const auto* e = static_cast<const Empfaenger*>(static_cast<const QObject*>(b));
    return e->zahl(SIGNAL(clicked())) + e->zahl(SIGNAL(clicked(bool))) + e->zahl(SIGNAL(pressed())) +
               e->zahl(SIGNAL(released())) + e->zahl(SIGNAL(toggled(bool))) ==
           0;
}

void layoutPruefen(QWidget* fenster, RobotBefund& befund) {
    if (fenster->width() > 1366 || fenster->height() > 768)
        befund.hinweise << QStringLiteral("Fenster %1×%2 größer als 1366×768").arg(fenster->width()).arg(fenster->height());
    for (auto* l : fenster->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(fenster) || l->wordWrap() || Qt::mightBeRichText(l->text()))
            continue;
        const QString text = ohneKuerzel(l->text());
        if (!text.isEmpty() && l->fontMetrics().horizontalAdvance(text) > l->contentsRect().width() + 1)
            befund.hinweise << QStringLiteral("Beschriftung abgeschnitten: „%1“").arg(text);
    }
    for (auto* b : fenster->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(fenster) || qobject_cast<QTabBar*>(b->parentWidget()))
            continue;
        const QString text = ohneKuerzel(b->text());
        if (!text.isEmpty() && b->sizeHint().width() > b->width() + 2)
            befund.hinweise << QStringLiteral("Knopf abgeschnitten: „%1“").arg(text);
        if (b->isEnabled() && ohneWirkung(b))
            befund.hinweise << QStringLiteral("Knopf ohne Wirkung: „%1“").arg(text.isEmpty() ? b->objectName() : text);
    }
}

QStringList neueMeldungen(const frame::ScriptedMessageService& meldungen, std::size_t ab) {
    QStringList texte;
    for (std::size_t i = ab; i < meldungen.shown().size(); ++i)
        texte << meldungen.shown()[i].text.simplified();
    return texte;
}

bool nichtVerfuegbar(const QStringList& texte) {
    for (const QString& t : texte)
        if (t.contains(QStringLiteral("nicht verfügbar"), Qt::CaseInsensitive))
            return true;
    return false;
}

void aktivieren(QWidget* fenster) {
    fenster->raise();
    fenster->activateWindow();
    QApplication::setActiveWindow(fenster);
    QApplication::processEvents();
}

// Types into one box and leaves it with Tab, as a user does; checks it kept what was typed.
void boxTippen(ui::BaseTextBox* box, const QString& vorgegeben, const frame::ScriptedMessageService& meldungen, RobotBefund& befund) {
    const QString wert = vorgegeben.isEmpty() ? tippwert(*box) : vorgegeben;
    if (wert.isEmpty())
        return;
    const bool fokus = fokussieren(box);
    const QString name = boxName(*box, box);
    if (!fokus) {
        befund.hinweise << QStringLiteral("Box %1 nimmt keinen Fokus").arg(name);
        return;
    }
    const std::size_t vorher = meldungen.shown().size();
    tippen(box, wert);
    ++befund.getippt;
    const QStringList gesagt = neueMeldungen(meldungen, vorher);
    if (!gesagt.isEmpty()) {
        befund.hinweise << QStringLiteral("Box %1: „%2“ → %3").arg(name, wert, gesagt.join(QStringLiteral(" | ")));
        return;
    }
    const db::FieldMeta& feld = box->effectiveField();
    ui::ParsedText erwartet = ui::parseFieldText(feld, wert);
    if (box->istime)
        erwartet.value = db::Value(ui::normalizeTimeText(wert).value_or(wert));
    if (!erwartet.ok)
        return;
    if (box->hasFocus() && !box->isReadOnly())
        befund.fehler << QStringLiteral("Box %1 lässt „%2“ ohne Meldung nicht los").arg(name, wert);
    else if (!gleich(box->value(), erwartet.value, feld.type))
        befund.fehler << QStringLiteral("Box %1: getippt „%2“, nach Tab „%3“").arg(name, wert, box->text());
}

void kaestchenTippen(ui::BaseCheckBox* box, RobotBefund& befund) {
    const bool fokus = fokussieren(box);
    if (!fokus)
        return;
    const bool vorher = box->isChecked();
    QTest::keyClick(box, Qt::Key_Space);
    QApplication::processEvents();
    if (box->isChecked() == vorher)
        return;  // the form refused the toggle, as it may
    if (const auto wert = gebunden(box); wert && wert->toBool() != box->isChecked())
        befund.fehler << QStringLiteral("Kästchen %1: angezeigt %2, gespeichert %3")
                             .arg(boxName(*box, box), box->isChecked() ? QStringLiteral("an") : QStringLiteral("aus"),
                                  wert->toBool() ? QStringLiteral("an") : QStringLiteral("aus"));
}

void textTippen(ui::BaseEdit* edit, const frame::ScriptedMessageService& meldungen, RobotBefund& befund) {
    const bool fokus = fokussieren(edit);
    if (!fokus)
        return;
    const std::size_t vorher = meldungen.shown().size();
    const QString wert = QStringLiteral("Robo Text");
    tippen(edit, wert);
    ++befund.getippt;
    if (!neueMeldungen(meldungen, vorher).isEmpty())
        return;
    const QString name = boxName(*edit, edit);
    if (edit->toPlainText() != wert)
        befund.fehler << QStringLiteral("Textfeld %1: getippt „%2“, danach „%3“").arg(name, wert, edit->toPlainText());
    else if (const auto gespeichert = gebunden(edit); gespeichert && gespeichert->toString().trimmed() != wert)
        befund.fehler << QStringLiteral("Textfeld %1: gespeichert „%2“ statt „%3“").arg(name, gespeichert->toString(), wert);
}

// A choice is changed with the arrow key; the bound field follows the shown entry.
void auswahlTippen(ui::BaseCombo* combo, RobotBefund& befund) {
    if (combo->count() < 2 || combo->isEditable())
        return;
    const bool fokus = fokussieren(combo);
    if (!fokus)
        return;
    const int vorher = combo->currentIndex();
    QTest::keyClick(combo, vorher + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Tab);
    QApplication::processEvents();
    const auto wert = gebunden(combo);
    if (combo->currentIndex() == vorher || !wert)
        return;
    const QString gespeichert = wert->toString().trimmed();
    const QString daten = combo->currentData().toString().trimmed();
    const QString text = combo->currentText().trimmed();
    const QString position = QString::number(combo->currentIndex() + 1);
    if (gespeichert != daten && gespeichert != text && gespeichert != position)
        befund.fehler << QStringLiteral("Auswahl %1: gezeigt „%2“, gespeichert „%3“").arg(boxName(*combo, combo), text, gespeichert);
}

// A plain line edit (no field behind it): what is typed stays shown after Tab.
void zeileTippen(QLineEdit* zeile, const QString& vorgegeben, const frame::ScriptedMessageService& meldungen, RobotBefund& befund) {
    QString wert = vorgegeben.isEmpty() ? QStringLiteral("7") : vorgegeben;  // 7 fits a text as well as a number
    int stelle = 0;
    if (zeile->validator() && zeile->validator()->validate(wert, stelle) != QValidator::Acceptable)
        return;  // the box takes no such entry at all (a page beyond the last, say)
    if (!fokussieren(zeile))
        return;
    const std::size_t vorher = meldungen.shown().size();
    tippen(zeile, wert);
    ++befund.getippt;
    if (!neueMeldungen(meldungen, vorher).isEmpty() || !zeile->hasAcceptableInput())
        return;
    if (!zeile->text().contains(wert, Qt::CaseInsensitive))
        befund.fehler << QStringLiteral("Zeile %1: getippt „%2“, nach Tab „%3“").arg(boxName(*zeile, nullptr), wert, zeile->text());
}

QAbstractButton* okKnopf(QWidget* fenster) {
    if (auto* f = qobject_cast<ui::StandardForm2*>(fenster); f && f->okButton())
        return f->okButton();
    for (auto* b : fenster->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(fenster) && (b->objectName().compare(QStringLiteral("ok"), Qt::CaseInsensitive) == 0 ||
                                        ohneKuerzel(b->text()) == QStringLiteral("OK")))
            return b;
    return nullptr;
}

// The form's own command buttons, each pressed once as a user tries them: none may answer that
// its function is missing. Windows a button opens are closed again (`aufraeumen`). OK, Cancel
// and the buttons that end the form are left for the end.
void knoepfeDruecken(QWidget* fenster, const frame::ScriptedMessageService& meldungen, const std::function<void()>& aufraeumen,
                     const QMap<QString, QString>& ohneNachbar, RobotBefund& befund) {
    static const QSet<QString> ende{QStringLiteral("OK"),        QStringLiteral("Abbrechen"), QStringLiteral("Schließen"),
                                    QStringLiteral("Beenden"),   QStringLiteral("Ende"),      QStringLiteral("Speichern und schließen"),
                                    QStringLiteral("Übernehmen"), QStringLiteral("Löschen")};
    QPointer<QWidget> w(fenster);
    QList<QPointer<QAbstractButton>> knoepfe;
    for (auto* b : fenster->findChildren<QAbstractButton*>())
        if (qobject_cast<QPushButton*>(b) && !b->isCheckable() && b->window() == fenster)
            knoepfe << b;
    for (const QPointer<QAbstractButton>& b : knoepfe) {
        if (!w || !w->isVisible())
            return;
        if (!b || !b->isVisibleTo(fenster) || !b->isEnabled() || ende.contains(ohneKuerzel(b->text())) ||
            b->objectName().compare(QStringLiteral("ok"), Qt::CaseInsensitive) == 0 ||
            b->objectName().compare(QStringLiteral("abbrechen"), Qt::CaseInsensitive) == 0)
            continue;
        const QString text = ohneKuerzel(b->text());
        const std::size_t vorher = meldungen.shown().size();
        b->click();
        QApplication::processEvents();
        aufraeumen();
        const QStringList gesagt = neueMeldungen(meldungen, vorher);
        if (nichtVerfuegbar(gesagt) && !ohneNachbar.contains(text))
            befund.fehler << QStringLiteral("Knopf „%1“ sagt „%2“").arg(text.isEmpty() ? b->objectName() : text, gesagt.join(QStringLiteral(" | ")));
    }
}

void fensterFahren(QWidget* fenster, const QString& form, const QString& bilder, const frame::ScriptedMessageService& meldungen,
                   const QMap<QString, QString>& eingaben, const QMap<QString, QString>& ohneNachbar,
                   const std::function<void()>& aufraeumen, RobotBefund& befund) {
    QPointer<QWidget> w(fenster);
    aktivieren(fenster);
    for (const QString& t : sichtbareBeschriftungen(fenster))
        if (klingtEnglisch(t))
            befund.fehler << QStringLiteral("englische Beschriftung „%1“").arg(t);
    layoutPruefen(fenster, befund);
    if (!bilder.isEmpty())
        fenster->grab().save(QStringLiteral("%1/%2.png").arg(bilder, form));
    for (auto* box : fenster->findChildren<ui::BaseTextBox*>()) {
        if (!w)
            return;
        if (!box->isVisibleTo(fenster) || !box->isEnabled() || box->isReadOnly() || box->priceHidden() ||
            teilEinerAuswahl(box, fenster))
            continue;
        if (auto* g = qobject_cast<ui::GridTextBox*>(box); g && g->settings.ntype != 0)
            continue;
        boxTippen(box, eingaben.value(box->objectName()), meldungen, befund);
    }
    for (auto* box : fenster->findChildren<ui::BaseCheckBox*>()) {
        if (!w)
            return;
        if (box->isVisibleTo(fenster) && box->isEnabled() && !teilEinerAuswahl(box, fenster))
            kaestchenTippen(box, befund);
    }
    for (auto* zeile : fenster->findChildren<QLineEdit*>()) {
        if (!w)
            return;
        if (qobject_cast<ui::BaseTextBox*>(zeile) || !zeile->isVisibleTo(fenster) || !zeile->isEnabled() || zeile->isReadOnly() ||
            teilEinerAuswahl(zeile, fenster) || qobject_cast<QAbstractSpinBox*>(zeile->parentWidget()) ||
            qobject_cast<QComboBox*>(zeile->parentWidget()))
            continue;
        zeileTippen(zeile, eingaben.value(zeile->objectName()), meldungen, befund);
    }
    for (auto* edit : fenster->findChildren<ui::BaseEdit*>()) {
        if (!w)
            return;
        if (edit->isVisibleTo(fenster) && edit->isEnabled() && !edit->isReadOnly() && !teilEinerAuswahl(edit, fenster))
            textTippen(edit, meldungen, befund);
    }
    for (auto* combo : fenster->findChildren<ui::BaseCombo*>()) {
        if (!w)
            return;
        if (combo->isVisibleTo(fenster) && combo->isEnabled() && !teilEinerAuswahl(combo, fenster))
            auswahlTippen(combo, befund);
    }
    if (!w || !w->isVisible())
        return;
    knoepfeDruecken(fenster, meldungen, aufraeumen, ohneNachbar, befund);
    if (!w || !w->isVisible())
        return;
    QAbstractButton* ok = okKnopf(fenster);
    if (!ok || !ok->isEnabled())
        return;
    const std::size_t vorher = meldungen.shown().size();
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    const QStringList gesagt = neueMeldungen(meldungen, vorher);
    if (w && w->isVisible() && gesagt.isEmpty())
        befund.hinweise << QStringLiteral("OK ohne Wirkung und ohne Meldung");
    else if (!gesagt.isEmpty() && w && w->isVisible())
        befund.hinweise << QStringLiteral("OK → %1").arg(gesagt.join(QStringLiteral(" | ")));
}

// An exception out of a form's handler is a fault of the form; the program's guard would
// tell it, the robot names it and goes on.
void sicherFahren(QWidget* fenster, const QString& form, const QString& bilder, const frame::ScriptedMessageService& meldungen,
                  const QMap<QString, QString>& eingaben, const QMap<QString, QString>& ohneNachbar,
                  const std::function<void()>& aufraeumen, RobotBefund& befund) {
    try {
        fensterFahren(fenster, form, bilder, meldungen, eingaben, ohneNachbar, aufraeumen, befund);
    } catch (const std::exception& e) {
        befund.fehler << QStringLiteral("Ausnahme beim Bedienen: %1").arg(QString::fromUtf8(e.what()));
    }
}

void schliessen(QWidget* w) {
    if (!w)
        return;
    if (auto* d = qobject_cast<QDialog*>(w))
        d->done(QDialog::Rejected);
    else
        w->hide();
}

}  // namespace

const std::map<QString, RobotAufruf>& robotAufrufe() {
    static const std::map<QString, RobotAufruf> alle = [] {
        std::map<QString, RobotAufruf> m;
        for (const auto& tabelle : {verkaufAufrufe(), einkaufAufrufe(), zeitAufrufe(), bueroAufrufe()})
            for (const RobotAufruf& a : tabelle)
                m[a.form.toLower()] = a;
        return m;
    }();
    return alle;
}

RobotBefund formularFahren(const QString& form, const QVariantList& werte, bool modal, const QString& bilder,
                           const RobotAufruf* aufruf) {
    static const bool deutsch = app::installGermanTranslations(*qApp);
    (void)deutsch;
    RobotBefund befund;
    frame::ScriptedMessageService meldungen;
    if (aufruf && aufruf->antworten)
        aufruf->antworten(meldungen);
    const QMap<QString, QString> eingaben = aufruf ? aufruf->eingaben : QMap<QString, QString>{};
    const QMap<QString, QString> ohneNachbar = aufruf ? aufruf->ohneNachbar : QMap<QString, QString>{};
    std::optional<std::size_t> bisFahren;  // the messages before the first window was driven are the opening's
    QSet<QWidget*> vorher;
    for (QWidget* w : QApplication::topLevelWidgets())
        vorher.insert(w);
    auto neuesFenster = [&]() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!vorher.contains(w) && w->isVisible() && !qobject_cast<QMenu*>(w))
                return w;
        return nullptr;
    };
    // A window that waits for its user while the form opens is driven from the timer; one that
    // comes up while a form is driven (a second form, a stray dialog) is told and closed.
    QPointer<QWidget> gefahren;
    QSet<QWidget*> erledigt;
    // What a pressed button left open beside the driven window goes again, as a user closes it.
    const auto aufraeumen = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!vorher.contains(w) && w != gefahren && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                erledigt.insert(w);
                schliessen(w);
            }
    };
    QTimer fahrUhr, wachUhr;
    fahrUhr.setInterval(30);
    wachUhr.setInterval(30);
    const auto fahren = [&](QWidget* fenster) {
        erledigt.insert(fenster);
        befund.geoeffnet = true;
        gefahren = fenster;
        if (!bisFahren)
            bisFahren = meldungen.shown().size();
        sicherFahren(fenster, form, bilder, meldungen, eingaben, ohneNachbar, aufraeumen, befund);
        schliessen(gefahren);
        gefahren = nullptr;
    };
    QObject::connect(&wachUhr, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!gefahren || !modal || modal == gefahren || vorher.contains(modal))
            return;
        befund.hinweise << QStringLiteral("unerwartetes Fenster „%1“ geschlossen").arg(modal->windowTitle());
        erledigt.insert(modal);
        schliessen(modal);
    });
    QObject::connect(&fahrUhr, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (gefahren || !modal || vorher.contains(modal) || erledigt.contains(modal))
            return;
        fahren(modal);
    });
    fahrUhr.start();
    wachUhr.start();
    const std::size_t ab = meldungen.shown().size();
    const bool auf = nav::openEntryForm({form, werte, modal, false});
    QApplication::processEvents();
    QStringList beimOeffnen = neueMeldungen(meldungen, ab);
    if (bisFahren)
        beimOeffnen = beimOeffnen.mid(0, int(*bisFahren - ab));
    if (nichtVerfuegbar(beimOeffnen))
        befund.fehler << QStringLiteral("sagt beim Öffnen „%1“").arg(beimOeffnen.join(QStringLiteral(" | ")));
    fahrUhr.stop();
    while (QWidget* w = neuesFenster()) {
        if (erledigt.contains(w)) {
            schliessen(w);
            vorher.insert(w);
            continue;
        }
        fahren(w);
        vorher.insert(w);
    }
    wachUhr.stop();
    if (!befund.geoeffnet)
        befund.grund = auf ? QStringLiteral("kein Fenster") : beimOeffnen.join(QStringLiteral(" | "));
    // The windows the form left go with it.
    QList<QPointer<QWidget>> offen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (erledigt.contains(w))
            offen << w;
    for (const QPointer<QWidget>& w : offen)
        delete w.data();
    QApplication::processEvents();
    return befund;
}

}  // namespace mivo::test
