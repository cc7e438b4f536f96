#pragma once

#include "platform/db/Decimal.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// The rows an import writes, found again by their natural keys: articles by number (and by
// short text), supplier prices by supplier and article, price-group prices by group and
// article, folder entries by article and folder, units by name. Every write goes through the
// session's commit pipeline; the caller holds the one transaction of the import. The look-ups
// are read once, so that a long list asks the database only for what it writes.
class ImportZiel {
public:
    explicit ImportZiel(db::DataSession& session);

    // Exact, trailing blanks ignored; 0 when none.
    qint64 artikelMitNummer(const QString& nummer);
    qint64 artikelMitKurztext(const QString& kurztext);
    // Updates the article, or appends it when `id` is 0; returns its id.
    qint64 schreibeArtikel(qint64 id, const QVariantMap& werte);

    // The supplier's price row of the article, found or appended.
    void lieferantenPreis(qint64 artikel, qint64 lieferant, const QVariantMap& werte);
    // The packing unit (price unit) of that row as stored or last written; none without a row.
    std::optional<db::Decimal> lieferantenPreiseinheit(qint64 artikel, qint64 lieferant);
    void gruppenPreis(qint64 artikel, qint64 preisgruppe, const QVariant& vk);
    // A folder entry of the article (with the entry type) unless it has one in that folder.
    void ordnerEintrag(qint64 artikel, qint64 ordner, int status);
    // The unit of that name, case counting or not; appended with kind 0 when missing.
    qint64 einheit(const QString& name, bool grossKleinEgal);

    db::DataSession& session() { return session_; }

private:
    void ladeArtikel();
    void ladeLieferant(qint64 lieferant);
    db::DataSession& session_;
    bool artikelGeladen_ = false;
    QHash<QString, qint64> nachNummer_;
    QHash<QString, qint64> nachKurztext_;
    QHash<QString, qint64> lieferantenZeilen_;  // "artikel/lieferant"
    QHash<QString, QVariant> lieferantenVpe_;    // "artikel/lieferant"
    QSet<qint64> lieferantenGeladen_;
    QHash<QString, qint64> gruppenZeilen_;       // "artikel/gruppe"
    bool gruppenGeladen_ = false;
    QSet<QString> ordnerEintraege_;              // "artikel/ordner"
    QSet<qint64> ordnerGeladen_;
};

}  // namespace mivo::articles
