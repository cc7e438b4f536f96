#include "articles/prices/XlsxExport.h"

#include <QFile>
#include <xlsxwriter.h>

namespace mivo::articles::prices {

bool xlsxSchreiben(const QString& datei, const Liste& liste, const std::vector<int>& zeilen, QString& fehler) {
    const QByteArray pfad = QFile::encodeName(datei);
    lxw_workbook* mappe = workbook_new(pfad.constData());
    if (!mappe) {
        fehler = QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(datei);
        return false;
    }
    lxw_worksheet* blatt = workbook_add_worksheet(mappe, nullptr);
    lxw_format* datum = workbook_add_format(mappe);
    format_set_num_format(datum, "dd.mm.yyyy");
    for (std::size_t s = 0; s < liste.titel.size(); ++s)
        worksheet_write_string(blatt, 0, lxw_col_t(s), liste.titel[s].toUtf8().constData(), nullptr);
    lxw_row_t r = 1;
    for (int i : zeilen) {
        const std::vector<Zelle>& zeile = liste.zeilen[std::size_t(i)];
        for (std::size_t s = 0; s < zeile.size(); ++s) {
            const lxw_col_t c = lxw_col_t(s);
            if (const QString* t = std::get_if<QString>(&zeile[s])) {
                if (!t->isEmpty())
                    worksheet_write_string(blatt, r, c, t->toUtf8().constData(), nullptr);
            } else if (const QDate* d = std::get_if<QDate>(&zeile[s])) {
                if (d->isValid()) {
                    lxw_datetime dt{d->year(), d->month(), d->day(), 0, 0, 0.0};
                    worksheet_write_datetime(blatt, r, c, &dt, datum);
                }
            } else {
                worksheet_write_number(blatt, r, c, std::get<db::Decimal>(zeile[s]).toString().toDouble(), nullptr);
            }
        }
        ++r;
    }
    if (const lxw_error e = workbook_close(mappe); e != LXW_NO_ERROR) {
        fehler = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden (%2).")
                     .arg(datei, QString::fromUtf8(lxw_strerror(e)));
        return false;
    }
    return true;
}

}  // namespace mivo::articles::prices
