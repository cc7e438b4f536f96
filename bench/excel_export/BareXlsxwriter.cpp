// The bare side of the spreadsheet export benchmark: libxlsxwriter writing the cells the export
// writes for the benchmark's list (header row, then per row texts, numbers and a date), timed
// from the first cell to the closed file. Usage: bench_excel_export_bare FILE ROWS COLUMNS;
// prints the milliseconds.
#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const int rows = std::atoi(argv[2]);
    const int cols = std::atoi(argv[3]);
    const auto start = std::chrono::steady_clock::now();
    lxw_workbook* wb = workbook_new(argv[1]);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* datum = workbook_add_format(wb);
    format_set_num_format(datum, "dd.mm.yyyy");
    for (int c = 0; c < cols; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), ("Spalte" + std::to_string(c)).c_str(), nullptr);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const lxw_row_t zeile = lxw_row_t(r + 1);
            switch (c % 4) {
            case 0: worksheet_write_string(ws, zeile, lxw_col_t(c), ("Text " + std::to_string(r)).c_str(), nullptr); break;
            case 1: worksheet_write_number(ws, zeile, lxw_col_t(c), r + c, nullptr); break;
            case 2: worksheet_write_number(ws, zeile, lxw_col_t(c), (r % 1000) * 0.25 + 1, nullptr); break;
            default: {
                lxw_datetime d = {2026, 1 + r % 12, 1 + r % 28, 0, 0, 0};
                worksheet_write_datetime(ws, zeile, lxw_col_t(c), &d, datum);
            }
            }
        }
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        return 1;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f\n", ms);
    return 0;
}
