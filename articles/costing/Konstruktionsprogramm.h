#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace mivo::articles::costing {

// The library of the outside window and façade construction program, as its output jobs are
// driven. An installation with that program registers its link; without one the routines that
// need it say "Konstruktionsprogramm nicht verfügbar" and do nothing.
class Konstruktionsprogramm {
public:
    virtual ~Konstruktionsprogramm() = default;
    // Prepares the link and logs in; false when the login fails.
    virtual bool anmelden() = 0;
    virtual qint64 poBegin(int jobArt) = 0;
    virtual void poSetObjName(qint64 job, const QString& name) = 0;
    // Salutation, first name, name, street, postcode, town, country, telephone, fax.
    virtual void poSetAdress(qint64 job, const QStringList& adresse) = 0;
    virtual void poAddPosF(qint64 job, const QString& datei, const QString& position, int a, int b) = 0;
    virtual void poSetStrParam(qint64 job, const QString& name, const QString& wert) = 0;
    virtual void poExecute(qint64 job, int modus) = 0;
    virtual void poEnd(qint64 job) = 0;
    // The report types the program offers (index 1 to count - 1): their type number and name,
    // empty for an index without a report. A link without reports offers none.
    virtual int reportTypAnzahl() { return 0; }
    virtual int reportTyp(int /*index*/) { return 0; }
    virtual QString reportName(int /*index*/) { return {}; }
    virtual void abmelden() {}
};

void setKonstruktionsprogramm(std::shared_ptr<Konstruktionsprogramm> link);
Konstruktionsprogramm* konstruktionsprogramm();

}  // namespace mivo::articles::costing
