#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles::costing {

// One active costing field of `kalk` (`kal_ntype` > 0).
struct KalkFeld {
    qint64 id = 0;
    QString name;   // trimmed, as defined
    QString typ;    // `kal_ctyp`
    QStringList auswahl;  // `kal_mauswa`, one choice per line
};
// Every active field in id order.
std::vector<KalkFeld> kalkFelder(db::DataSession& session);
// The first active field of that name (trimmed, case ignored); nullopt when none.
std::optional<KalkFeld> kalkFeld(db::DataSession& session, const QString& name);

// The formulas and sums of an installation's table costing. None is shipped: without one the
// values are only stored.
class KalkFormeln {
public:
    virtual ~KalkFormeln() = default;
    // `FormelnBerechnen(position)`: nullopt is the call without argument (a bore value).
    virtual void formelnBerechnen(std::optional<qint64> position) = 0;
    virtual void summenBerechnen() = 0;
};
void setKalkFormeln(std::shared_ptr<KalkFormeln> formeln);
KalkFormeln* kalkFormeln();

// The table costing of one owner (`nArtikelID`: a document id, or the negated id of an article)
// as the value controls see it: `curWerte` (the owner's rows of `kalk_werte`, a buffered table
// cursor stored by `speichern` in one commit) and the raw-value cursors `curGeneralValues`
// (one row), `curPosData` and `curBohrungen` (a row per position or bore, `cur_nposid`), each
// with one text column per active field name (lower case).
class TabKalkulation {
public:
    TabKalkulation(db::DataSession& session, qint64 nArtikelID, qint64 nDefaultID = 0);

    db::DataSession& session() { return session_; }
    qint64 nArtikelID = 0;
    qint64 nPositionsID = 0;
    qint64 nDefaultID = 0;
    std::vector<qint64> aPositionsID;  // the owner's costing positions in their order
    QString cUnchangedValue;

    db::Cursor& curWerte();
    db::Cursor& curGeneralValues();
    db::Cursor& curPosData();
    db::Cursor& curBohrungen();

    // `SetFormatFrom` / `RemoveFormatFrom` by the value type: "N" a number shown with two
    // decimals in German notation, "I" a whole number, anything else the trimmed text.
    QString setFormatFrom(const QString& roh, const QString& typ) const;
    QString removeFormatFrom(const QString& text, const QString& typ, bool ledit = false) const;
    // Through the installation's formulas; nothing without them.
    void formelnBerechnen(std::optional<qint64> position);
    void summenBerechnen();

    // Writes the raw value into the field's column of the row `posid` of `cursor` (a row of
    // curGeneralValues whatever `posid`); false when that row or column is missing.
    bool spiegeln(db::Cursor& cursor, qint64 posid, const QString& feld, const QString& roh);
    // The row of `curWerte` with that id, or -1.
    int wertZeile(qint64 id);
    // A new row of `curWerte`: owner, position and field; its id.
    qint64 neuerWert(qint64 position, qint64 feld);

    // OK: `curWerte` into `kalk_werte` in one commit; false (told) when refused.
    bool speichern();

private:
    db::DataSession& session_;
};

// The state of one value control `txt` or `combo` (its properties).
struct KalkWertStand {
    QString ccontrolsource;
    qint64 nfieldid = 0, nvalueid = 0;
    QString ctype;
    bool lloaddefaultvalue = false, lbohrung = false, lpositionsbezogen = false, lchanged = false;
};

// `findcontrolsource` of a text box: the text to show, nullopt when the field is not defined
// (the control stays as it is).
std::optional<QString> txtLaden(TabKalkulation& form, KalkWertStand& st);
// Entering a text box: the text to edit.
QString txtBetreten(TabKalkulation& form, const KalkWertStand& st, const QString& text);
// Leaving a text box: the text to show afterwards.
QString txtVerlassen(TabKalkulation& form, KalkWertStand& st, const QString& text);
// `findcontrolsource` of a combo box.
std::optional<QString> comboLaden(TabKalkulation& form, KalkWertStand& st);
// A choice in a combo box.
void comboWaehlen(TabKalkulation& form, KalkWertStand& st, const QString& gezeigt);

}  // namespace mivo::articles::costing
