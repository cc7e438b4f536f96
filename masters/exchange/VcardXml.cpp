#include "masters/exchange/VcardXml.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

namespace mivo::masters::exchange {

namespace AD = mivo::fields::adresse;

namespace {

const char* typKennung(db::FieldType t) {
    switch (t) {
    case db::FieldType::Character: return "C";
    case db::FieldType::Numeric: return "N";
    case db::FieldType::Integer: return "I";
    case db::FieldType::Logical: return "L";
    case db::FieldType::Date: return "D";
    case db::FieldType::DateTime: return "T";
    case db::FieldType::Memo: return "M";
    case db::FieldType::Currency: return "Y";
    case db::FieldType::Double: return "B";
    case db::FieldType::General: return "G";
    }
    return "C";
}

bool intern(const QString& name) { return name == u"row_version" || name == u"row_deleted"; }

void cursorSchreiben(QXmlStreamWriter& xml, const QString& name, const QString& tabelle, const db::Cursor& c) {
    xml.writeStartElement(QStringLiteral("cursor"));
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeAttribute(QStringLiteral("tabelle"), tabelle);
    xml.writeStartElement(QStringLiteral("schema"));
    for (const db::FieldMeta& f : c.fields()) {
        if (intern(f.name))
            continue;
        xml.writeEmptyElement(QStringLiteral("feld"));
        xml.writeAttribute(QStringLiteral("name"), f.name);
        xml.writeAttribute(QStringLiteral("typ"), QString::fromLatin1(typKennung(f.type)));
        xml.writeAttribute(QStringLiteral("breite"), QString::number(f.width));
        xml.writeAttribute(QStringLiteral("dezimalen"), QString::number(f.decimals));
    }
    xml.writeEndElement();
    for (int r = 0; r < c.rowCount(); ++r) {
        xml.writeStartElement(QStringLiteral("zeile"));
        for (int i = 0; i < int(c.fields().size()); ++i) {
            const db::FieldMeta& f = c.fields()[std::size_t(i)];
            if (intern(f.name))
                continue;
            const db::Value v = c.value(r, i);
            QString text;
            if (f.type == db::FieldType::Date)
                text = v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QString();
            else if (f.type == db::FieldType::DateTime)
                text = v.toDateTime().isValid() ? v.toDateTime().toString(Qt::ISODate) : QString();
            else if (f.type == db::FieldType::Logical)
                text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            else
                text = v.toString();
            xml.writeTextElement(f.name, text);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

}  // namespace

QString CreateXmlFile(db::Database& db, const std::vector<qint64>& aid, const QString& tabelle, const QString& feld,
                      const QStringList& weitere) {
    // The groups: a contact brings its head address, a head address its contacts.
    std::vector<std::pair<qint64, qint64>> ids;  // (interne_id, interne_id2)
    QSet<qint64> gruppen;
    for (qint64 id : aid) {
        const qint64 kopf = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AD::adr_nadrid, AD::kTable, AD::adr_nid), {id})
                                .toLongLong();
        const qint64 haupt = kopf != 0 ? kopf : id;
        if (gruppen.contains(haupt))
            continue;
        gruppen.insert(haupt);
        ids.emplace_back(haupt, 0);
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", AD::adr_nid,
                                          AD::kTable, AD::adr_nadrid, AD::adr_nid)
                                  .arg(db.falseLiteral()),
                              {haupt});
        while (q.next())
            ids.emplace_back(q.value(0).toLongLong(), haupt);
    }
    std::stable_sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });

    db::DataSession session(db);
    const auto lesen = [&](const QString& alias, const QString& t, const QString& f, const QVariantList& werte) -> db::Cursor& {
        session.tableMeta(t);  // an unknown table is refused before any text reaches the query
        QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 IN (%3) AND \"row_deleted\" = %4")
                          .arg(db::Database::quote(t), db::Database::quote(f), db::placeholders(werte.size()), db.falseLiteral());
        return session.select(alias, sql, werte);
    };
    QVariantList werte;
    for (const auto& [id, _] : ids)
        werte << id;
    db::Cursor* haupt = werte.isEmpty() ? nullptr : &lesen(QStringLiteral("curdata1"), tabelle, feld, werte);
    if (!haupt || haupt->rowCount() == 0) {
        frame::basemsgbox(QStringLiteral("Keine Daten zum Export"));
        return {};
    }
    // The rows in the order of the collected ids.
    std::vector<int> folge;
    const int fk = haupt->fieldIndex(feld);
    for (const auto& [id, _] : ids)
        for (int r = 0; r < haupt->rowCount(); ++r)
            if (haupt->value(r, fk).toString().toLongLong() == id)
                folge.push_back(r);
    db::Cursor& sortiert = session.createCursor(QStringLiteral("curdata1s"), haupt->fields());
    for (int r : folge) {
        std::vector<db::Value> zeile;
        for (int i = 0; i < int(haupt->fields().size()); ++i)
            zeile.push_back(haupt->value(r, i));
        sortiert.appendAsRead(zeile);
    }

    QTemporaryFile datei(QDir::temp().filePath(QStringLiteral("mivo-XXXXXX.xml")));
    datei.setAutoRemove(false);
    if (!datei.open()) {
        frame::basemsgbox(QStringLiteral("Die Exportdatei kann nicht angelegt werden."), frame::IconStop);
        return {};
    }
    QXmlStreamWriter xml(&datei);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("daten"));
    cursorSchreiben(xml, QStringLiteral("curdata1"), tabelle, sortiert);
    for (const QString& zeile : weitere) {
        const QString t = zeile.section(u',', 0, 0).trimmed().toLower(), f = zeile.section(u',', 1, 1).trimmed().toLower();
        if (t.isEmpty() || f.isEmpty())
            continue;
        try {
            cursorSchreiben(xml, QStringLiteral("cur_") + t, t, lesen(QStringLiteral("cur_") + t, t, f, werte));
        } catch (const std::exception&) {
            // A registry line naming no table or field: no file that lacks part of the data.
            datei.close();
            datei.remove();
            frame::basemsgbox(QStringLiteral("Die Tabelle „%1“ (Feld „%2“) kann nicht exportiert werden.").arg(t, f), frame::IconStop);
            return {};
        }
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    datei.close();
    return datei.fileName();
}

}  // namespace mivo::masters::exchange
