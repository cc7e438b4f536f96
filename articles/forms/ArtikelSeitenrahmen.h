#pragma once

#include "articles/forms/ArtikelSeite.h"
#include "ui/base/BasePageFrame.h"
#include "ui/base/LazyPages.h"
#include "ui/base/entryparts/RightsCheck.h"

class QAbstractButton;

namespace mivo::articles {

class ArtikelOrdnerSeite;

// The article form's 23 pages in tab order. A page is empty until its first activation, which
// builds its content; later activations only refresh it. Pages are named by their captions;
// one removed at opening never comes back. While the set-time, bill-of-material or costing page
// is active, the global read-only flag follows the article's lock.
class ArtikelSeitenrahmen : public ui::BasePageFrame {
    Q_OBJECT
public:
    ArtikelSeitenrahmen(const ArtikelSeitenKontext& kontext, ui::RightsCheck rechte = ui::loggedInUserRights(),
                        QWidget* parent = nullptr);
    ~ArtikelSeitenrahmen() override;

    // Every caption in tab order, as designed.
    static QStringList alleSeiten();
    void seitenEntfernen(const QStringList& seiten);
    // The captions of the pages present, in tab order.
    QStringList seiten() const;
    int index(const QString& seite) const;  // -1 when absent
    bool zeigen(const QString& seite);
    // The content of a page, built now when it is not yet (without showing the page).
    ArtikelSeite* aufbauen(const QString& seite);
    // The built content of a page; null while it is not built or the page is absent.
    ArtikelSeite* inhalt(const QString& seite) const;
    template <class T>
    T* inhalt(const QString& seite) const { return qobject_cast<T*>(inhalt(seite)); }
    // How often a page's content was built (once at most).
    int aufgebaut(const QString& seite) const;

    // The form shows its rows again: every built page, and the remark tab's colour.
    void auffrischen();
    // The remark tab is red while the article has a remark.
    void bemerkungMarkieren();

    ArtikelSeitenKontext& kontext() { return kontext_; }
    // The page choice shown above the frame in place of its single tab row, which cannot hold
    // 23 captions: three rows of buttons, one per page present. The form places it.
    QWidget* kopf() const { return seiten_.kopf(); }
    QAbstractButton* knopf(const QString& seite) const;
    bool bemerkungRot() const { return bemerkungRot_; }

private:
    ArtikelSeite* bauen(ui::LazyPages::Seite& s);
    void aktivieren(int index);
    void lesesperre(bool an);
    void hoeheNachSeite(int aktiv);

    ArtikelSeitenKontext kontext_;
    ui::RightsCheck rechte_;
    ui::LazyPages seiten_;
    int geradeAktiviert_ = -1;
    bool bemerkungRot_ = false;
};

}  // namespace mivo::articles
