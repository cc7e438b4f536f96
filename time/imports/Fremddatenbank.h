#pragma once

#include <QString>
#include <QVariantHash>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mivo::time::imports {

// One row of an outside query; column names in lower case.
using Fremdzeile = QVariantHash;
using Fremdzeilen = std::vector<Fremdzeile>;

// A connection to an outside database (the in-house system's time and production databases).
// Statements name their values as ?name; every value is bound, never written into the text, and
// checked as the tenant's own values are (db::prepareNamed).
// Nothing here is shown to the user: the caller words the failure.
class Fremddatenbank {
public:
    virtual ~Fremddatenbank() = default;
    virtual bool verbinden(const QString& verbindung) = 0;
    virtual bool verbunden() const = 0;
    virtual void trennen() = 0;
    // The rows of a query; nothing when it failed (fehler() says why).
    virtual std::optional<Fremdzeilen> abfrage(const QString& sql, const QVariantHash& werte = {}) = 0;
    virtual bool ausfuehren(const QString& sql, const QVariantHash& werte = {}) = 0;
    virtual QString fehler() const = 0;
};

using Fremdverbindung = std::function<std::unique_ptr<Fremddatenbank>()>;

// The connection over Qt's ODBC driver (unixODBC); the connection text is a DSN or
// "Driver=...;...". It opens no tenant database, so the kiosk clocks can use it alone.
std::unique_ptr<Fremddatenbank> odbcVerbindung();

// Outside values as the drivers give them (native types or texts).
QDate fremdDatum(const QVariant& v);
QDateTime fremdZeitpunkt(const QVariant& v);
QString fremdText(const QVariant& v);  // trimmed; numbers without a decimal tail when whole

}  // namespace mivo::time::imports
