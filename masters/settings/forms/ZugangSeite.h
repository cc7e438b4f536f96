#pragma once

#include "masters/settings/Zugangsdaten.h"
#include "masters/settings/forms/SyseinstSeiten.h"

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace mivo::db {
class Database;
}

namespace mivo::masters::settings::forms {

// A page of server access data in one section: one box per key (the key in its tag), grouped
// in blocks, each block with "Passwort anzeigen" and a test button. "OXID" loads at its first
// showing and is saved only once shown; "FTP" loads with the form.
class ZugangSeite : public SyseinstSeite {
    Q_OBJECT
public:
    // Runs a block's test on the page's values; the message and whether it succeeded.
    struct Block {
        QString titel;
        std::function<bool(const ZugangSeite&)> test;
    };
    struct Meldungen {
        QString erfolg;
        QString fehler;
    };
    ZugangSeite(db::Database& db, const QString& section, const std::vector<Zugangsschluessel>& schluessel, std::vector<Block> bloecke,
                Meldungen meldungen, bool erstBeimZeigen, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void laden() override;
    QString schreiben() override;

    // The box of a key, its text without blanks at both ends.
    QLineEdit* box(const char* key) const;
    QString wert(const char* key) const;
    QCheckBox* anzeigen(int block) const { return anzeigen_.at(std::size_t(block)); }
    void testen(int block);
    bool geladen() const { return geladen_; }

private:
    void einlesen();
    db::Database& db_;
    QString section_;
    std::vector<Zugangsschluessel> schluessel_;
    std::vector<QLineEdit*> boxen_;
    std::vector<Block> bloecke_;
    std::vector<QCheckBox*> anzeigen_;
    Meldungen meldungen_;
    bool erstBeimZeigen_;
    bool geladen_ = false;
};

// The two pages as the form shows them.
ZugangSeite* oxidSeite(db::Database& db, QWidget* parent);
ZugangSeite* ftpSeite(db::Database& db, QWidget* parent);

}  // namespace mivo::masters::settings::forms
