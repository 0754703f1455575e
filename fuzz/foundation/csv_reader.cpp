// The CSV reader on arbitrary bytes, through the text and the file entry points: the first
// byte chooses the road and the sort column. Every cell read must be trimmed and non-empty
// when present, and writing, sorting and trimming must hold up on whatever was read.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/csvDB.h"
#include "foundation/error.h"
#include "foundation/files.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

const std::string& ScratchFile() {
  static const std::string path = "/tmp/orv_fuzz_csv_" + std::to_string(getpid()) + ".csv";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned mode = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  orv::TCsvDb table;
  table.Header = (mode & 0x40) != 0;
  switch (mode % 3) {
    case 0:
      table.SetText(text);
      break;
    case 1:
      orv::WriteFileBytes(ScratchFile(), text);
      table.ReadFile(ScratchFile(), false);
      break;
    default:
      orv::WriteFileBytes(ScratchFile(), text);
      table.LoadFromTabFile(ScratchFile());
      break;
  }

  for (int row = 0; row < table.Count(); ++row) {
    const orv::TCsvCells* cells = table.GetRow(row);
    if (cells == nullptr) continue;
    for (int col = 0; col < cells->CellCount(); ++col) {
      const std::string& cell = cells->GetCell(col);
      Check(cell == table.Cells(col, row));
      if (mode % 3 != 2 && !cell.empty())
        Check(!IsControl(cell.front()) && !IsControl(cell.back()));
    }
  }

  const std::string written = table.GetText();
  orv::TCsvDb again;
  again.SetText(written);

  const int rows = table.Count();
  const int col = static_cast<int>((mode >> 2) & 3);
  (mode & 0x80) != 0 ? table.MergeSortByColumn(col) : table.QuickSortByColumn(col);
  Check(table.Count() <= rows);
  for (int row = table.Header ? 2 : 1; row < table.Count(); ++row) {
    Check(table.Cells(col, row - 1) <= table.Cells(col, row));
  }
  table.TrimEmptyTail();
  Check(table.Count() == 0 || (table.GetRow(table.Count() - 1) != nullptr &&
                               !table.GetRow(table.Count() - 1)->IsEmpty()));
  return 0;
}
