#pragma once

#include <QString>
#include <QVector>

namespace mivo::db {
class Database;
}

namespace mivo::ui {

struct ArticleHit {
    qint64 id = 0;
    QString number;    // art_nnr
    QString revision;  // art_crev
    QString name;      // art_ckbez
};

// What the article chooser found for a typed number or name.
struct ArticleChoice {
    QVector<ArticleHit> hits;  // several: the revisions, newest first
    qint64 chosen = 0;         // the one match, else 0
};

enum class ArticleField { Number, Name };

// Searches the articles that are no calculations (kind 4) and still to be used: exact
// first (number as typed, name case folded); without a match by prefix (case folded). One
// hit is chosen; none gives "Kein passender Artikel gefunden".
ArticleChoice searchArticleChoice(db::Database& db, ArticleField field, const QString& text);

}  // namespace mivo::ui
