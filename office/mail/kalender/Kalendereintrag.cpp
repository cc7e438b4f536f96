#include "office/mail/kalender/Kalendereintrag.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <libical/ical.h>

#include <memory>

namespace mivo::office::mail::kalender {

namespace {

constexpr const char* kMarke = "X-MIVO-AUFGABE";

icaltimetype zeitpunkt(const QDateTime& t) {
    return icaltime_from_timet_with_zone(time_t(t.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

icaltimetype tag(const QDate& d) {
    icaltimetype t = icaltime_null_date();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    return t;
}

void text(icalcomponent* c, icalproperty* p) { icalcomponent_add_property(c, p); }

// The files to embed: each once, by the rule that a file whose name begins with the name of one
// already taken (case ignored) is that file again.
QStringList einmal(const QStringList& pfade) {
    QStringList out, namen;
    for (const QString& pfad : pfade) {
        const QFileInfo f(pfad.trimmed());
        if (pfad.trimmed().isEmpty() || !f.isFile())
            continue;
        const QString name = f.fileName();
        bool schonDa = false;
        for (const QString& n : namen)
            schonDa = schonDa || n.startsWith(name, Qt::CaseInsensitive);
        if (schonDa)
            continue;
        namen << name;
        out << f.absoluteFilePath();
    }
    return out;
}

QByteArray dateityp(const QString& name) {
    const QString e = QFileInfo(name).suffix().toLower();
    if (e == u"vcf")
        return "text/vcard";
    if (e == u"pdf")
        return "application/pdf";
    if (e == u"txt")
        return "text/plain";
    if (e == u"png" || e == u"jpeg" || e == u"gif")
        return "image/" + e.toLatin1();
    if (e == u"jpg")
        return "image/jpeg";
    return "application/octet-stream";
}

void anhang(icalcomponent* c, const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // libical keeps the pointer: the data lives as long as the attachment.
    char* daten = strdup(f.readAll().toBase64().constData());
    icalattach* a = icalattach_new_from_data(daten, [](char* d, void*) { free(d); }, nullptr);
    icalproperty* p = icalproperty_new_attach(a);
    icalattach_unref(a);
    icalproperty_add_parameter(p, icalparameter_new_encoding(ICAL_ENCODING_BASE64));
    icalproperty_add_parameter(p, icalparameter_new_value(ICAL_VALUE_BINARY));
    icalproperty_add_parameter(p, icalparameter_new_fmttype(dateityp(pfad).constData()));
    icalproperty_add_parameter(p, icalparameter_new_filename(QFileInfo(pfad).fileName().toUtf8().constData()));
    icalcomponent_add_property(c, p);
}

void teilnehmer(icalcomponent* c, const Teilnehmer& t) {
    const QByteArray wert = (t.id < 0 ? "urn:x-mivo:gruppe:" : "urn:x-mivo:person:") + QByteArray::number(qAbs(t.id));
    icalproperty* p = icalproperty_new_attendee(wert.constData());
    icalproperty_add_parameter(p, icalparameter_new_cn(t.name.toUtf8().constData()));
    icalproperty_add_parameter(p, icalparameter_new_cutype(t.id < 0 ? ICAL_CUTYPE_GROUP : ICAL_CUTYPE_INDIVIDUAL));
    icalproperty_add_parameter(p, icalparameter_new_role(ICAL_ROLE_REQPARTICIPANT));
    icalcomponent_add_property(c, p);
}

struct Freigabe {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Komponente = std::unique_ptr<icalcomponent, Freigabe>;

}  // namespace

int minutenVorher(const QDateTime& beginn, const QDateTime& erinnerung) {
    if (!beginn.isValid() || !erinnerung.isValid())
        return 0;
    return int(std::max<qint64>(0, erinnerung.secsTo(beginn) / 60));
}

Identitaet neueIdentitaet(qint64 aufgabe) {
    Identitaet id;
    id.uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@mivo");
    id.erstellt = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    id.aufgabe = aufgabe;
    return id;
}

QByteArray icsText(const Kalendereintrag& e, const Identitaet& id) {
    Komponente kalender(icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                                            icalproperty_new_prodid("-//mivo//Aufgaben//DE"), nullptr));
    icalcomponent* c = icalcomponent_new(e.termin ? ICAL_VEVENT_COMPONENT : ICAL_VTODO_COMPONENT);
    text(c, icalproperty_new_uid(id.uid.toUtf8().constData()));
    text(c, icalproperty_new_dtstamp(zeitpunkt(QDateTime::currentDateTime())));
    text(c, icalproperty_new_created(zeitpunkt(id.erstellt)));
    text(c, icalproperty_new_lastmodified(zeitpunkt(QDateTime::currentDateTime())));
    text(c, icalproperty_new_sequence(id.sequenz));
    text(c, icalproperty_new_summary(e.betreff.toUtf8().constData()));
    if (!e.text.isEmpty())
        text(c, icalproperty_new_description(e.text.toUtf8().constData()));
    if (e.ganztags) {
        // A whole day ends with the next day's start (the end is exclusive).
        const QDate bis = std::max(e.ende.date(), e.beginn.date());
        text(c, icalproperty_new_dtstart(tag(e.beginn.date())));
        text(c, e.termin ? icalproperty_new_dtend(tag(bis.addDays(1))) : icalproperty_new_due(tag(bis)));
    } else {
        text(c, icalproperty_new_dtstart(zeitpunkt(e.beginn)));
        const QDateTime bis = std::max(e.ende, e.beginn);
        text(c, e.termin ? icalproperty_new_dtend(zeitpunkt(bis)) : icalproperty_new_due(zeitpunkt(bis)));
    }
    if (!e.kontakt.isEmpty())
        text(c, icalproperty_new_contact(e.kontakt.toUtf8().constData()));
    for (const Teilnehmer& t : e.teilnehmer)
        teilnehmer(c, t);
    if (!e.termin) {
        text(c, icalproperty_new_status(e.erledigt ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
        if (e.erledigt) {
            text(c, icalproperty_new_percentcomplete(100));
            text(c, icalproperty_new_completed(zeitpunkt(QDateTime::currentDateTime())));
        }
    }
    for (const QString& pfad : einmal(e.anhaenge))
        anhang(c, pfad);
    icalproperty* marke = icalproperty_new_x(QByteArray::number(e.aufgabe).constData());
    icalproperty_set_x_name(marke, kMarke);
    icalcomponent_add_property(c, marke);
    if (e.erinnerung) {
        icaltriggertype ausloeser = icaltriggertype_from_int(0);
        ausloeser.duration = icaldurationtype_from_int(-60 * std::max(0, e.minutenVorher));
        icalcomponent* alarm = icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY),
                                                   icalproperty_new_trigger(ausloeser),
                                                   icalproperty_new_description(e.betreff.toUtf8().constData()), nullptr);
        icalcomponent_add_component(c, alarm);
    }
    icalcomponent_add_component(kalender.get(), c);
    char* s = icalcomponent_as_ical_string_r(kalender.get());
    const QByteArray out(s);
    free(s);
    return out;
}

Identitaet icsIdentitaet(const QByteArray& text) {
    Identitaet id;
    Komponente kalender(icalparser_parse_string(text.constData()));
    if (!kalender)
        return id;
    icalcomponent* c = icalcomponent_isa(kalender.get()) == ICAL_VCALENDAR_COMPONENT
                           ? icalcomponent_get_first_real_component(kalender.get())
                           : kalender.get();
    if (!c)
        return id;
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_UID_PROPERTY))
        id.uid = QString::fromUtf8(icalproperty_get_uid(p));
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CREATED_PROPERTY))
        id.erstellt = QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet_with_zone(icalproperty_get_created(p), icaltimezone_get_utc_timezone())));
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_SEQUENCE_PROPERTY))
        id.sequenz = icalproperty_get_sequence(p);
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p; p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (qstrcmp(icalproperty_get_x_name(p), kMarke) == 0)
            id.aufgabe = QByteArray(icalproperty_get_x(p)).trimmed().toLongLong();
    return id;
}

}  // namespace mivo::office::mail::kalender
