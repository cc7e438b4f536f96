#include "time/imports/Fremddatenbank.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace mivo::zeit::importe {

namespace {

QAtomicInt zaehler;

// ?name turned into ? with the names in order; quoted texts are passed over.
QString positionen(const QString& sql, QStringList& namen) {
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out += c;
        } else if (c == u'?') {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            namen << sql.mid(i + 1, j - i - 1);
            out += u'?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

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
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
            db.setDatabaseName(verbindung);
            if (db.open())
                return true;
            fehler_ = db.lastError().text();
        }
        QSqlDatabase::removeDatabase(name_);
        return false;
    }
    bool verbunden() const override { return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen(); }
    void trennen() override {
        if (!QSqlDatabase::contains(name_))
            return;
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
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
        QStringList namen;
        const QString text = positionen(sql, namen);
        QSqlQuery q(QSqlDatabase::database(name_, false));
        q.setForwardOnly(true);
        if (!q.prepare(text)) {
            fehler_ = q.lastError().text();
            return std::nullopt;
        }
        for (const QString& n : namen) {
            if (!werte.contains(n)) {
                fehler_ = QStringLiteral("Der Parameter ?%1 hat keinen Wert.").arg(n);
                return std::nullopt;
            }
            q.addBindValue(werte.value(n));
        }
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

}  // namespace mivo::zeit::importe
