#pragma once

#include <QList>
#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// A language texts can be translated into.
struct Sprache {
    qint64 id = 0;
    QString name;
};

// The languages of `sprachen` in table order without the first, which stands for the
// article's own texts.
QList<Sprache> uebersetzungsSprachen(db::DataSession& session);

// Opens the buffered cursor "artikellng" with the texts of the articles in every translation
// language: the stored rows, and a new row for each article and language that has none yet.
// Rows are ordered by article, then language. Nothing is written; the form saves the cursor
// through the session's pipeline.
void uebersetzungenLaden(db::DataSession& session, const QList<qint64>& artikel);

// The article ids in the single column `interne_id` of the session's cursor "curerg".
QList<qint64> ergebnisArtikel(db::DataSession& session);

}  // namespace mivo::articles
