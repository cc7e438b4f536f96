#include "ui/base/LazyPages.h"

#include "ui/base/Binder.h"
#include "ui/base/ProgramStyle.h"
#include "ui/base/StandardForm2.h"

#include <QButtonGroup>
#include <QColor>
#include <QGridLayout>
#include <QLayout>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace mivo::ui {

LazyPages::LazyPages(QTabWidget& frame, const StandardForm2& form, Bauer bauer)
    : frame_(frame), form_(form), bauer_(std::move(bauer)) {
    kopf_ = new QWidget;
    kopf_->setObjectName(QStringLiteral("Seitenwahl"));
    knoepfe_ = new QButtonGroup(kopf_);
    knoepfe_->setExclusive(true);
}

void LazyPages::beschriftung(const QString& caption, const QColor& farbe, bool fett) {
    QAbstractButton* k = knopf(caption);
    if (!k)
        return;
    // Only what is set here differs from the page choice; an invalid colour takes its own again.
    QPalette p;
    if (farbe.isValid())
        for (const QPalette::ColorRole rolle : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            p.setColor(rolle, farbe);
    k->setPalette(p);
    QFont f;
    if (fett)
        f.setBold(true);
    k->setFont(f);
}

LazyPages::Seite& LazyPages::hinzufuegen(const QString& caption, QWidget* tab) {
    Seite s;
    s.caption = caption;
    s.tab = tab;
    // The first page becomes the current one and is shown within the frame not shown yet: its
    // layout would place every part now, for a size that is not the final one, and again when the
    // form is shown. It is laid out then only.
    QLayout* vorerst = frame_.count() == 0 && !frame_.isVisible() && tab->layout() && tab->layout()->isEnabled()
                           ? tab->layout()
                           : nullptr;
    if (vorerst)
        vorerst->setEnabled(false);
    frame_.addTab(tab, caption);
    if (vorerst)
        vorerst->setEnabled(true);
    auto* k = new QToolButton(kopf_);
    k->setText(caption);
    k->setCheckable(true);
    // Choosing a page is no edit: a read-only form still shows every page.
    k->setProperty("lAlwaysEnabled", true);
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markSelection(*k);  // the chosen page's button in the selection colour
    knoepfe_->addButton(k);
    QTabWidget* frame = &frame_;
    QObject::connect(k, &QToolButton::clicked, frame, [frame, tab] { frame->setCurrentWidget(tab); });
    s.knopf = k;
    seiten_.push_back(s);
    return seiten_.back();
}

QWidget* LazyPages::entfernen(Seite& s) {
    if (aktiv_ == &s)
        aktiv_ = nullptr;
    frame_.removeTab(frame_.indexOf(s.tab));
    knoepfe_->removeButton(s.knopf);
    delete s.knopf;
    s.knopf = nullptr;
    QWidget* tab = s.tab;
    s.tab = nullptr;
    s.inhalt = nullptr;
    return tab;
}

LazyPages::Seite* LazyPages::seite(const QString& caption) {
    for (Seite& s : seiten_)
        if (s.caption == caption && s.tab)
            return &s;
    return nullptr;
}

const LazyPages::Seite* LazyPages::seite(const QString& caption) const {
    return const_cast<LazyPages*>(this)->seite(caption);
}

LazyPages::Seite* LazyPages::seiteAn(int i) {
    QWidget* w = frame_.widget(i);
    for (Seite& s : seiten_)
        if (w && s.tab == w)
            return &s;
    return nullptr;
}

QStringList LazyPages::seiten() const {
    QStringList l;
    for (int i = 0; i < frame_.count(); ++i)
        l << frame_.tabText(i);
    return l;
}

int LazyPages::index(const QString& caption) const {
    const Seite* s = seite(caption);
    return s ? frame_.indexOf(s->tab) : -1;
}

bool LazyPages::zeigen(const QString& caption) {
    const int i = index(caption);
    if (i < 0)
        return false;
    frame_.setCurrentIndex(i);
    return true;
}

QAbstractButton* LazyPages::knopf(const QString& caption) const {
    const Seite* s = seite(caption);
    return s ? s->knopf : nullptr;
}

LazyPage* LazyPages::inhalt(const QString& caption) const {
    const Seite* s = seite(caption);
    return s ? s->inhalt : nullptr;
}

int LazyPages::aufgebaut(const QString& caption) const {
    for (const Seite& s : seiten_)
        if (s.caption == caption)
            return s.aufgebaut;
    return 0;
}

LazyPage* LazyPages::bauen(Seite& s) {
    LazyPage* inhalt = bauer_(s);
    s.tab->layout()->addWidget(inhalt);
    inhalt->show();  // a child added to a shown page would wait for the event loop
    // Controls built after the form's init follow its read-only state.
    if (form_.lreadonly())
        reinitReadOnly(inhalt, true);
    s.inhalt = inhalt;
    ++s.aufgebaut;
    return inhalt;
}

LazyPages::Seite* LazyPages::wechseln(Seite* neu) {
    Seite* vorher = aktiv_ && aktiv_ != neu ? aktiv_ : nullptr;
    if (vorher && vorher->inhalt)
        vorher->inhalt->verlassen();
    aktiv_ = neu;
    return vorher;
}

void LazyPages::aktivieren(Seite& s) {
    const bool erstes = !s.inhalt;
    LazyPage* inhalt = erstes ? bauen(s) : s.inhalt;
    inhalt->aktivieren(erstes);
}

void LazyPages::auffrischen() {
    for (Seite& s : seiten_)
        if (s.inhalt)
            s.inhalt->auffrischen();
}

void LazyPages::knoepfeOrdnen(int hoechstens) {
    auto* g = qobject_cast<QGridLayout*>(kopf_->layout());
    if (!g) {
        g = new QGridLayout(kopf_);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(1);
    }
    while (QLayoutItem* item = g->takeAt(0))
        delete item;
    std::vector<QAbstractButton*> da;
    for (const Seite& s : seiten_)
        if (s.knopf)
            da.push_back(s.knopf);
    const int n = int(da.size());
    const int reihen = (n + hoechstens - 1) / hoechstens;
    const int jeReihe = reihen ? (n + reihen - 1) / reihen : 1;
    for (int c = 0; c < std::max(hoechstens, g->columnCount()); ++c)
        g->setColumnStretch(c, c < jeReihe ? 1 : 0);
    for (int i = 0; i < n; ++i)
        g->addWidget(da[std::size_t(i)], i / jeReihe, i % jeReihe);
}

}  // namespace mivo::ui
