#include "tests/app/program/FormRobot.h"

#include "tests/support/Tippen.h"

#include "app/GermanTranslations.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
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
#include "ui/base/entryparts/LookupRegistry.h"
#include "platform/db/ListCursor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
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
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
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

// Signals a button acts through; a command button none of them reaches does nothing. A check box,
// radio button or other checkable button is a choice: the form reads its state when it acts.
struct Empfaenger : QObject {
    int zahl(const char* signal) const { return receivers(signal); }
};
bool ohneWirkung(QAbstractButton* b) {
    if (b->isCheckable())
        return false;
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

// The width a button's caption needs beside its icon, and the width its style leaves it.
std::pair<int, int> knopfBreiten(QAbstractButton* b) {
    const QString text = b->text();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = text;
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const int symbol = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    // A mnemonic's '&' is not drawn; a tab in a caption is.
    const int noetig = b->fontMetrics().horizontalAdvance(QString(text).remove(QRegularExpression(QStringLiteral("&(?!&)")))) + symbol;
    QStyle* stil = b->style();
    if (qobject_cast<QCheckBox*>(b))
        return {noetig, stil->subElementRect(QStyle::SE_CheckBoxContents, &opt, b).width()};
    if (qobject_cast<QRadioButton*>(b))
        return {noetig, stil->subElementRect(QStyle::SE_RadioButtonContents, &opt, b).width()};
    if (auto* t = qobject_cast<QToolButton*>(b)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !b->icon().isNull())
            return {0, 0};
        const int rahmen = 2 * stil->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        const int pfeil = t->popupMode() == QToolButton::MenuButtonPopup ? stil->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b) : 0;
        const int nebenSymbol = t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon ? 0 : symbol;
        return {noetig - symbol + nebenSymbol, b->width() - rahmen - pfeil};
    }
    if (auto* p = qobject_cast<QPushButton*>(b)) {
        if (p->isDefault() || p->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->menu())
            opt.features |= QStyleOptionButton::HasMenu;
        int platz = stil->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
        if (p->menu())
            platz -= stil->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
        return {noetig, platz};
    }
    return {noetig, b->contentsRect().width()};
}

// A control a user cannot reach: it lies, wholly or in part, outside what its parents show
// (a scroll area's contents are reached by scrolling, so its view does not cut them).
bool ausserhalb(QWidget* w, QWidget* fenster) {
    QRect rest = QRect(w->mapTo(fenster, QPoint(0, 0)), w->size());
    const QRect ganz = rest;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* s = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); s && s->viewport() == p)
            break;
        rest &= QRect(p->mapTo(fenster, QPoint(0, 0)), p->size());
        if (p == fenster)
            break;
    }
    return rest.width() < ganz.width() - 1 || rest.height() < ganz.height() - 1;
}

// Controls a user works with; the inner parts of some (a spin box's line, a tab bar's arrows, a
// table's editors, a calendar's buttons) are placed by their owner.
bool bedienelement(QWidget* w, QWidget* fenster) {
    if (!(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
          qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractScrollArea*>(w) ||
          (qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->text().isEmpty())))
        return false;
    for (QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QTabBar*>(p) ||
            qobject_cast<QAbstractItemView*>(p) || qobject_cast<QCalendarWidget*>(p) || qobject_cast<QToolBar*>(p))
            return false;
    return true;
}

// The controls of `bereich` (the window or one of its pages) as shown now; a finding already
// made on another page is not told twice.
void steuerelementePruefen(QWidget* fenster, QWidget* bereich, RobotBefund& befund) {
    const auto melden = [&](const QString& text) {
        if (!befund.fehler.contains(text))
            befund.fehler << text;
    };
    QList<QWidget*> alle = bereich->findChildren<QWidget*>();
    if (bereich != fenster)
        alle.prepend(bereich);
    for (QWidget* w : alle) {
        if (!w->isVisibleTo(fenster))
            continue;
        if (bedienelement(w, fenster) && ausserhalb(w, fenster))
            melden(QStringLiteral("%1 %2 liegt außerhalb des Fensters").arg(QString::fromUtf8(w->metaObject()->className()), boxName(*w, nullptr)));
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !Qt::mightBeRichText(l->text())) {
            // Each line of a caption on its own: the widest decides.
            int breite = 0;
            for (const QString& zeile : QString(l->text()).remove(QLatin1Char('&')).split(QLatin1Char('\n')))
                breite = std::max(breite, l->fontMetrics().horizontalAdvance(zeile.trimmed()));
            const int platz = l->contentsRect().width() - 2 * l->margin();
            if (breite > platz + 1)
                melden(QStringLiteral("Beschriftung abgeschnitten: „%1“ (%2 von %3 Punkten)").arg(ohneKuerzel(l->text())).arg(platz).arg(breite));
        }
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b || qobject_cast<QTabBar*>(b->parentWidget()))
            continue;
        const QString text = ohneKuerzel(b->text());
        if (const auto [noetig, platz] = knopfBreiten(b); !text.isEmpty() && noetig > platz + 1)
            melden(QStringLiteral("Knopf abgeschnitten: „%1“ (%2 von %3 Punkten)").arg(text).arg(platz).arg(noetig));
        if (b->isEnabled() && ohneWirkung(b))
            melden(QStringLiteral("Knopf ohne Wirkung: „%1“").arg(text.isEmpty() ? b->objectName() : text));
    }
}

// A page built on turning to it passes its size up one layout at a time, each in a later event.
void setzen() {
    for (int runde = 0; runde < 10; ++runde) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// The tab widget a widget stands in, if any, below the window.
QTabWidget* umgebendeSeiten(QWidget* w, QWidget* fenster) {
    for (QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p))
            return t;
    return nullptr;
}

// Each page of a tab widget as a user turns to it (pages within pages as well), then the page
// that was shown again; `aufSeite` sees each page turned to. A form may close on turning to a
// page (one behind a password the robot does not give).
void seitenBesuchen(const QPointer<QWidget>& fenster, QTabWidget* seiten, const std::function<void(QWidget*)>& aufSeite,
                    RobotBefund& befund) {
    QPointer<QTabWidget> t(seiten);
    const int vorher = t->currentIndex();
    for (int i = 0; t && i < t->count(); ++i) {
        if (!t->isTabEnabled(i) || !t->isTabVisible(i))
            continue;
        if (i != vorher) {
            const QString titel = ohneKuerzel(t->tabText(i));
            t->setCurrentIndex(i);
            setzen();
            if (!fenster || !fenster->isVisible()) {
                befund.hinweise << QStringLiteral("schließt sich beim Wechsel auf die Seite „%1“").arg(titel);
                return;
            }
            if (!t || t->currentIndex() != i || !t->isVisibleTo(fenster))
                continue;  // the form kept its page
            aufSeite(t->widget(i));
        }
        QList<QPointer<QTabWidget>> innere;
        for (auto* innen : t->widget(i)->findChildren<QTabWidget*>())
            if (umgebendeSeiten(innen, fenster) == t)
                innere << innen;
        for (const QPointer<QTabWidget>& innen : innere)
            if (innen && t && fenster && innen->isVisibleTo(fenster))
                seitenBesuchen(fenster, innen, aufSeite, befund);
    }
    if (fenster && t && t->currentIndex() != vorher) {
        t->setCurrentIndex(vorher);
        QApplication::processEvents();
    }
}

// The same for every tab widget of the window, nested ones from their own page.
void alleSeitenBesuchen(QWidget* fenster, const std::function<void(QWidget*)>& aufSeite, RobotBefund& befund) {
    const QPointer<QWidget> w(fenster);
    QList<QPointer<QTabWidget>> seiten;
    for (auto* t : fenster->findChildren<QTabWidget*>())
        if (!umgebendeSeiten(t, fenster))
            seiten << t;
    for (const QPointer<QTabWidget>& t : seiten) {
        if (!w || !w->isVisible())
            return;
        if (t && t->isVisibleTo(fenster))
            seitenBesuchen(w, t, aufSeite, befund);
    }
}

// A window fits a 1366×768 screen. A maximised one takes the free area of whatever screen it is
// on; it must only be able to become that small.
void fensterGroessePruefen(QWidget* fenster, RobotBefund& befund) {
    const QSize rand = fenster->frameGeometry().size() - fenster->size();
    const QSize mindestens = fenster->minimumSize().expandedTo(fenster->minimumSizeHint()) + rand;
    const bool maximiert = fenster->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QSize groesse = maximiert ? mindestens : fenster->frameGeometry().size();
    QString fehler;
    if (groesse.width() > 1366 || groesse.height() > 768)
        fehler = QStringLiteral("Fenster %1×%2 größer als 1366×768").arg(groesse.width()).arg(groesse.height());
    else if (mindestens.width() > 1366 || mindestens.height() > 768)
        fehler = QStringLiteral("Fenster braucht mindestens %1×%2, mehr als 1366×768").arg(mindestens.width()).arg(mindestens.height());
    if (!fehler.isEmpty() && !befund.fehler.contains(fehler))
        befund.fehler << fehler;
}

// The layout of a shown window as it opens: it fits a 1366×768 screen, no control lies outside
// it, no caption is wider than its control, every command button does something.
void layoutPruefen(QWidget* fenster, RobotBefund& befund) {
    fensterGroessePruefen(fenster, befund);
    steuerelementePruefen(fenster, fenster, befund);
}

// The same for the pages not shown at first, each turned to as a user does once the shown one
// is done with (turning may end the form).
void seitenDurchsehen(QWidget* fenster, RobotBefund& befund) {
    const QPointer<QWidget> w(fenster);
    alleSeitenBesuchen(fenster, [&](QWidget* seite) { steuerelementePruefen(fenster, seite, befund); }, befund);
    // Pages built on turning to them may have widened the window.
    if (w && w->isVisible())
        fensterGroessePruefen(fenster, befund);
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
    if (!fokus) {  // shown, enabled and writable, yet a user cannot type into it
        befund.fehler << QStringLiteral("Box %1 nimmt keinen Fokus").arg(name);
        return;
    }
    const std::size_t vorher = meldungen.shown().size();
    const QString bisher = box->text();
    tippen(box, wert);
    ++befund.getippt;
    const QStringList gesagt = neueMeldungen(meldungen, vorher);
    if (!gesagt.isEmpty()) {
        befund.hinweise << QStringLiteral("Box %1: „%2“ → %3").arg(name, wert, gesagt.join(QStringLiteral(" | ")));
        // Told so, a user puts back what stood there; a box that refused the entry keeps the
        // focus until then, and the boxes after it could not be reached.
        if (box->hasFocus())
            tippen(box, bisher);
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

// A row of the looked-up table as a user enters one before picking it: its shown field (and
// number field) filled with a value of their type.
void eintragAnlegen(db::Database& mandant, const ui::LookupConfig& c) {
    const db::TableMeta* t = mandant.catalog()->table(c.table);
    if (!t)
        return;
    QVariantMap werte;
    for (const QString& name : {c.shownField, c.numberField}) {
        const db::FieldMeta* f = t->field(name);
        if (!f || name == c.idField)
            continue;
        if (f->type == db::FieldType::Character)
            werte[name] = QStringLiteral("Robo").left(f->width > 0 ? f->width : 4);
        else if (f->type == db::FieldType::Integer || f->type == db::FieldType::Numeric)
            werte[name] = 7;
    }
    try {
        db::DataSession(mandant).insertRow(c.table, werte);
    } catch (const std::exception&) {
        // A table a row cannot be made in this way stays empty; its box is told as such.
    }
}

// A lookup box as a user meets it on a new tenant: enabled, its type in the registry, and the
// first row its list offers taken by typing its number (or name), picking it from the list and
// leaving with Tab: the box shows it and holds its id, and so does the field it is bound to.
// The button that adds a line to the list a box edits: the nearest enabled one of that caption
// among the box's surroundings.
QAbstractButton* zeilenKnopf(QWidget* box, QWidget* fenster) {
    static const QSet<QString> neu{QStringLiteral("Hinzufügen"), QStringLiteral("Neu"), QStringLiteral("Neue Zeile"),
                                   QStringLiteral("Neue Position")};
    for (QWidget* p = box->parentWidget(); p; p = p == fenster ? nullptr : p->parentWidget())
        for (auto* b : p->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(fenster) && b->isEnabled() && neu.contains(ohneKuerzel(b->text())) && !teilEinerAuswahl(b, fenster))
                return b;
    return nullptr;
}

void nachschlagen(ui::BaseComboText* box, QWidget* fenster, db::Database* mandant, const QMap<QString, QString>& gesperrt,
                  QSet<QAbstractButton*>& angelegt, const frame::ScriptedMessageService& meldungen, RobotBefund& befund) {
    const QString name = boxName(*box, box);
    const int typ = box->settings.ntype;
    const QString wer = QStringLiteral("Nachschlagefeld %1 (Typ %2)").arg(name).arg(typ);
    if (gesperrt.contains(name))
        return;
    const auto gesperrtJetzt = [box] { return !box->isEnabled() || !box->textBox()->isEnabled() || box->textBox()->isReadOnly(); };
    // A box of a list's current line waits for a line: a user adds one with the button beside
    // it first ("Hinzufügen", "Neu"), once per window.
    if (gesperrtJetzt())
        if (QAbstractButton* neu = zeilenKnopf(box, fenster); neu && !angelegt.contains(neu)) {
            angelegt.insert(neu);
            neu->click();
            setzen();
            if (!QPointer<QWidget>(fenster) || !box->isVisibleTo(fenster))
                return;
        }
    if (gesperrtJetzt() && box->isBound() && (!box->ui::BoundControl::cursor() || box->ui::BoundControl::cursor()->eof())) {
        befund.hinweise << wer + QStringLiteral(": steht auf keiner Zeile");
        return;
    }
    if (gesperrtJetzt()) {
        // Which of its parents disables it, when one does: a page or group a form locks.
        QString durch;
        for (QWidget* p = box; p && p != fenster; p = p->parentWidget())
            if (p->testAttribute(Qt::WA_ForceDisabled))
                durch = p == box ? QString() : boxName(*p, nullptr);
        befund.fehler << wer + (box->textBox()->isReadOnly() ? QStringLiteral(" nur lesbar") : QStringLiteral(" gesperrt")) +
                             (durch.isEmpty() ? QString() : QStringLiteral(" (durch %1)").arg(durch));
        return;
    }
    if (typ == 0) {
        befund.fehler << wer + QStringLiteral(" ohne Typ");
        return;
    }
    if (!box->search())
        box->Refresh();  // a box no binding has shown yet sets itself up on its first use
    if (!box->search() || !box->config().valid()) {
        befund.fehler << wer + QStringLiteral(": ") + (box->search() ? box->config().error : QStringLiteral("nicht eingerichtet"));
        return;
    }
    const ui::LookupConfig& c = box->config();
    // The first row that names an entry (a row of id 0 stands for none, as "Ohne Kennzeichnung").
    const auto ersteZeile = [&]() -> std::pair<std::unique_ptr<db::ListCursor>, int> {
        auto rows = box->search()->typeAhead(QString(), 5);
        for (int i = 0; i < rows->rowCount(); ++i)
            if (rows->value(i, rows->columnIndex(c.idField)).toInt() != 0)
                return {std::move(rows), i};
        return {std::move(rows), -1};
    };
    auto [angeboten, zeile] = ersteZeile();
    if (zeile < 0 && mandant) {
        eintragAnlegen(*mandant, c);
        std::tie(angeboten, zeile) = ersteZeile();
    }
    if (zeile < 0) {
        befund.hinweise << wer + QStringLiteral(": Liste leer");
        return;
    }
    const qint64 erste = angeboten->value(zeile, angeboten->columnIndex(c.idField)).toInt();
    const QString nummer = angeboten->value(zeile, angeboten->columnIndex(c.numberField)).displayText().trimmed();
    const QString gezeigt = angeboten->value(zeile, angeboten->columnIndex(c.shownField)).displayText().trimmed();
    // A user types the entry's number where it has one of its own (not its internal id, not 0
    // for none), else its name.
    QString eingabe = c.numberField != c.idField && !nummer.isEmpty() && nummer != QStringLiteral("0") ? nummer : gezeigt;
    if (!fokussieren(box->textBox())) {
        befund.fehler << wer + QStringLiteral(" nimmt keinen Fokus");
        return;
    }
    const QPointer<QWidget> w(fenster);
    const std::size_t vorher = meldungen.shown().size();
    QTest::keyClick(box->textBox(), Qt::Key_A, Qt::ControlModifier);
    // While the list is open the keyboard belongs to it, as on a real keyboard.
    const auto tastatur = [box]() -> QWidget* {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup : box->textBox();
    };
    tasten(tastatur(), eingabe);
    for (int i = 0; i < 30 && !box->showlist(); ++i)
        QTest::qWait(10);
    qint64 gewaehlt = erste;
    if (box->showlist()) {
        QAbstractItemView* liste = QApplication::activePopupWidget() ? qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget()) : nullptr;
        if (liste && liste->model()->rowCount() > 0)
            gewaehlt = liste->model()->index(0, 0).data(Qt::UserRole).toLongLong();
        QTest::keyClick(tastatur(), Qt::Key_Down);
        QTest::keyClick(tastatur(), Qt::Key_Return);
    }
    if (!w || !box->isVisible())
        return;
    QTest::keyClick(tastatur(), Qt::Key_Tab);
    QApplication::processEvents();
    const QStringList gesagt = neueMeldungen(meldungen, vorher);
    if (!gesagt.isEmpty())
        befund.hinweise << wer + QStringLiteral(": „%1“ → %2").arg(eingabe, gesagt.join(QStringLiteral(" | ")));
    if (!w)
        return;
    const db::FieldMeta* feld = box->fieldMeta();
    if (feld && (feld->type == db::FieldType::Character || feld->type == db::FieldType::Memo)) {
        // A box bound to a text field holds the chosen entry's shown text.
        const auto wert = gebunden(box);
        if (box->displayValue().trimmed().isEmpty() || (wert && wert->toString().trimmed() != box->displayValue().trimmed()))
            befund.fehler << wer + QStringLiteral(": „%1“ gewählt, zeigt „%2“, gespeichert „%3“")
                                       .arg(eingabe, box->displayValue(), wert ? wert->toString() : QString());
        return;
    }
    // A box the form keeps apart from its record (it writes the entry's text into its line
    // itself) shows the chosen entry; its id is the form's.
    if (!feld && box->value() == 0 && !box->displayValue().trimmed().isEmpty() &&
        (box->displayValue().trimmed() == gezeigt || box->displayValue().trimmed() == nummer))
        return;
    if (box->value() != gewaehlt)
        befund.fehler << wer + QStringLiteral(": „%1“ gewählt, Id %2 statt %3").arg(eingabe).arg(box->value()).arg(gewaehlt);
    else if (box->displayValue().trimmed().isEmpty())
        befund.fehler << wer + QStringLiteral(": „%1“ gewählt, zeigt nichts").arg(eingabe);
    else if (const auto wert = gebunden(box); wert && feld && wert->toInt() != gewaehlt)
        befund.fehler << wer + QStringLiteral(": „%1“ gewählt, gespeichert %2").arg(eingabe, wert->toString());
}

// A grid's cell editor is the grid's: it is driven with its row.
bool inTabelle(QWidget* w, QWidget* fenster) {
    for (QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

// Every lookup box of the window, page by page as a user turns to them.
void nachschlagefelderFahren(QWidget* fenster, db::Database* mandant, const QMap<QString, QString>& gesperrt,
                             const frame::ScriptedMessageService& meldungen, RobotBefund& befund) {
    QSet<ui::BaseComboText*> gesehen;
    QSet<QAbstractButton*> angelegt;
    const QPointer<QWidget> w(fenster);
    const auto aufSeite = [&](QWidget* bereich) {
        QList<QPointer<ui::BaseComboText>> boxen;
        for (auto* box : bereich->findChildren<ui::BaseComboText*>())
            if (box->window() == fenster && !gesehen.contains(box) && box->isVisibleTo(fenster) && !inTabelle(box, fenster)) {
                gesehen.insert(box);
                boxen << box;
            }
        for (const QPointer<ui::BaseComboText>& box : boxen)
            if (w && w->isVisible() && box && box->isVisibleTo(fenster))
                nachschlagen(box, fenster, mandant, gesperrt, angelegt, meldungen, befund);
    };
    aktivieren(fenster);
    aufSeite(fenster);
    if (w && w->isVisible())
        alleSeitenBesuchen(fenster, aufSeite, befund);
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
    seitenDurchsehen(fenster, befund);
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

void sicherNachschlagen(QWidget* fenster, db::Database* mandant, const QMap<QString, QString>& gesperrt,
                        const frame::ScriptedMessageService& meldungen, RobotBefund& befund) {
    try {
        nachschlagefelderFahren(fenster, mandant, gesperrt, meldungen, befund);
    } catch (const std::exception& e) {
        befund.fehler << QStringLiteral("Ausnahme beim Nachschlagen: %1").arg(QString::fromUtf8(e.what()));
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
                           const RobotAufruf* aufruf, RobotArt art, db::Database* mandant) {
    static const bool deutsch = app::installGermanTranslations(*qApp);
    (void)deutsch;
    RobotBefund befund;
    frame::ScriptedMessageService meldungen;
    if (aufruf && aufruf->antworten)
        aufruf->antworten(meldungen);
    const QMap<QString, QString> eingaben = aufruf ? aufruf->eingaben : QMap<QString, QString>{};
    const QMap<QString, QString> ohneNachbar = aufruf ? aufruf->ohneNachbar : QMap<QString, QString>{};
    std::optional<std::size_t> bisFahren;  // the messages before the first window was driven are the opening's
    // What stood on screen before; a kept window that comes up again (the program's file dialog,
    // hidden between questions) is the form's like a new one.
    QSet<QWidget*> vorher;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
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
        if (art == RobotArt::Nachschlagen)
            sicherNachschlagen(fenster, mandant, aufruf ? aufruf->gesperrt : QMap<QString, QString>{}, meldungen, befund);
        else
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
