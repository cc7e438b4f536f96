#pragma once

#include "sales/print/DruckKontext.h"

#include <QDialog>
#include <vector>

class QListWidget;

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

// `ausdruck_sortieren`: the user puts the entries of the current list in order (modal); on OK
// the order is stored for the user. True when it was stored (the dialog then rebuilds its list).
bool ausdruckSortieren(QWidget* parent, db::DataSession& session, qint64 user, const std::vector<Druckeintrag>& eintraege);

// The screen of `ausdruck_sortieren`: the entries as a list the user drags into order (or moves
// with "Nach oben"/"Nach unten"); OK stores the order, "Abbrechen" changes nothing.
class AusdruckSortierenDialog : public QDialog {
    Q_OBJECT
public:
    AusdruckSortierenDialog(db::DataSession& session, qint64 user, std::vector<Druckeintrag> eintraege,
                            QWidget* parent = nullptr);
    QListWidget* liste() const { return liste_; }
    // The entries in the order the list shows now.
    std::vector<Druckeintrag> reihenfolge() const;
    // OK: stores the order; false (with the message) when the save failed, the dialog stays.
    bool speichern();

private:
    void verschieben(int schritt);

    db::DataSession& session_;
    qint64 user_;
    std::vector<Druckeintrag> eintraege_;
    QListWidget* liste_ = nullptr;
};

}  // namespace mivo::sales::print
