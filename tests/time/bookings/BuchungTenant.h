#pragma once

#include "tests/time/ZeitTenant.h"
#include "time/Zeittext.h"

namespace mivo::test {

// The working-time tenant with the booking copies, positions and bill-of-material lines.
class BuchungTenant : public ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        createSchemaTables(*db, {"istzeit2", "auftragdetail", "stueckliste", "timeprogress"});
    }

public:
    static QDateTime um(const QDate& d, int h, int m = 0, int s = 0) { return QDateTime(d, QTime(h, m, s)); }
    // A booking of the kind on the day record; begin may be invalid (come, go, running step).
    qint64 buchung(qint64 tag, qint64 personId, int art, const QDateTime& beginn, const QDateTime& ende, double stunden,
                   QVariantMap mehr = {}, const char* tabelle = "istzeit") {
        mehr.insert(t("ist_naziid"), tag);
        mehr.insert(t("ist_nperid"), personId);
        mehr.insert(t("ist_nart"), art);
        if (beginn.isValid())
            mehr.insert(t("ist_tbeginn"), time::stempel(beginn));
        if (ende.isValid())
            mehr.insert(t("ist_ddatum"), time::stempel(ende));
        mehr.insert(t("ist_nte"), stunden);
        if (!mehr.contains(t("ist_nteiler2")))
            mehr.insert(t("ist_nteiler2"), 1.0);  // the field's default, as the program appends it
        return insert(tabelle, "ist_nid", std::move(mehr));
    }
    double feld(qint64 id, const char* name) {
        return scalar(t("SELECT %1 FROM istzeit WHERE ist_nid = ?").arg(t(name)), {id}).toDouble();
    }
    QDateTime zeitfeld(qint64 id, const char* name) {
        const QVariant v = scalar(t("SELECT %1 FROM istzeit WHERE ist_nid = ?").arg(t(name)), {id});
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime();
        return QDateTime::fromString(v.toString().left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    }
};

}  // namespace mivo::test
