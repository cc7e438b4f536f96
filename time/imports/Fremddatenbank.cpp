/*
 * Runs statements on an outside database through Qt's ODBC driver and turns loosely typed results
 * into dates, times and texts. The connection object keeps only the name of a Qt connection and
 * fetches the handle from Qt's registry when it needs it. Queries and plain statements share one
 * internal path that checks the connection, binds the values and executes. Failures come back as
 * return values, with the text in fehler() until the next statement or connection attempt clears
 * it.
 */
#include "time/imports/Fremddatenbank.h"

#include "platform/db/NamedParameters.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace mivo::time::imports {

namespace {

// Gives each object a connection name of its own; with a shared name, addDatabase would replace
// the connection another object is using.
QAtomicInt zaehler;

// Qt ties a connection to the thread that opened it, so an object has to be used in the thread
// that called verbinden. Destroying it closes and unregisters the connection.
class OdbcFremddatenbank : public Fremddatenbank {
public:
    OdbcFremddatenbank() : name_(QStringLiteral("mivo-fremd-%1").arg(zaehler.fetchAndAddRelaxed(1))) {}
    ~OdbcFremddatenbank() override { trennen(); }

    bool verbinden(const QString& verbindung) override {
        trennen();
        fehler_.clear();
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
            fehler_ = QStringLiteral("Der ODBC-Treiber fehlt.");
            return false;
        }
        if (verbindung.trimmed().isEmpty()) {
            fehler_ = QStringLiteral("Keine Verbindung eingestellt.");
            return false;
        }
        {
            // The handle lives in a block of its own because removeDatabase below must not run
            // while a QSqlDatabase for that name still exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
            db.setDatabaseName(verbindung);
            if (db.open())
                return true;
            fehler_ = db.lastError().text();
        }
        QSqlDatabase::removeDatabase(name_);
        return false;
    }
    // The false keeps database() from opening a closed connection, which would turn this question
    // into a connection attempt.
    bool verbunden() const override { return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen(); }
    void trennen() override {
        if (!QSqlDatabase::contains(name_))
            return;
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // Reads the whole result into memory. Columns whose names differ only in case share one key,
    // and the later column wins.
    std::optional<Fremdzeilen> abfrage(const QString& sql, const QVariantHash& werte) override {
        auto q = ausfuehrenIntern(sql, werte);
        if (!q)
            return std::nullopt;
        Fremdzeilen out;
        const QSqlRecord rec = q->record();
        QStringList namen;
        for (int i = 0; i < rec.count(); ++i)
            namen << rec.fieldName(i).toLower();
        while (q->next()) {
            Fremdzeile z;
            for (int i = 0; i < namen.size(); ++i)
                z.insert(namen[i], q->value(i));
            out.push_back(std::move(z));
        }
        // next() returns false at the end of the rows and on an error alike. Checking here keeps a
        // result that broke off halfway from passing as complete.
        if (q->lastError().isValid()) {
            fehler_ = q->lastError().text();
            return std::nullopt;
        }
        return out;
    }
    bool ausfuehren(const QString& sql, const QVariantHash& werte) override { return ausfuehrenIntern(sql, werte).has_value(); }
    QString fehler() const override { return fehler_; }

private:
    std::optional<QSqlQuery> ausfuehrenIntern(const QString& sql, const QVariantHash& werte) {
        fehler_.clear();
        if (!verbunden()) {
            fehler_ = QStringLiteral("Es besteht keine Verbindung.");
            return std::nullopt;
        }
        QSqlQuery q(QSqlDatabase::database(name_, false));
        // Has to be set before the query runs; it spares the driver from caching rows, and abfrage
        // only ever steps forward.
        q.setForwardOnly(true);
        fehler_ = db::prepareNamed(q, sql, werte);
        if (!fehler_.isEmpty())
            return std::nullopt;
        if (!q.exec()) {
            fehler_ = q.lastError().text();
            return std::nullopt;
        }
        return q;
    }

    QString name_;
    QString fehler_;
};

}  // namespace

std::unique_ptr<Fremddatenbank> odbcVerbindung() { return std::make_unique<OdbcFremddatenbank>(); }

// A plain date becomes midnight of that day; null, empty or unreadable input gives an invalid
// QDateTime.
QDateTime fremdZeitpunkt(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    // Brings the text into ISO form: "2024-03-05 07:30:00.000" becomes "2024-03-05T07:30:00.000",
    // and its first 19 characters parse without the fraction. Ten characters are taken as a date
    // alone, and the full text is tried when the shortened one does not parse.
    s.replace(u' ', u'T');
    if (s.size() == 10)
        return QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
    QDateTime t = QDateTime::fromString(s.left(19), Qt::ISODate);
    if (!t.isValid())
        t = QDateTime::fromString(s, Qt::ISODateWithMs);
    return t;
}

QDate fremdDatum(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return fremdZeitpunkt(v).date();
}

// Only a text with a decimal point is rewritten, and only when its value is whole: "12345.0" gives
// "12345", while "12.50" stays as it is. Below 1e15 a double holds each whole number exactly, so
// the conversion loses no digits.
QString fremdText(const QVariant& v) {
    if (v.isNull())
        return {};
    const QString s = v.toString().trimmed();
    bool zahl = false;
    const double d = s.toDouble(&zahl);
    // 12345.0 as a driver may give a whole number; "00123" stays as written.
    if (zahl && s.contains(u'.') && std::floor(d) == d && std::abs(d) < 1e15)
        return QString::number(qint64(d));
    return s;
}

}  // namespace mivo::time::imports
