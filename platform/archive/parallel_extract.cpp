/*
 * Splits one extraction into runs, each a task that works out the same member list and extracts
 * its own slice of it. The constructor only submits the tasks; the result call waits for them and
 * joins their parts. The readers and the code page are captured by reference, so both must outlive
 * the tasks.
 */
#include "platform/archive/parallel_extract.hpp"

#include <algorithm>
#include <memory>

namespace quillo {

namespace fs = std::filesystem;

namespace {

// Runs shorter than this are not worth a task of their own.
constexpr std::size_t shortest_run = 16;

}  // namespace

PendingExtract::PendingExtract(ArchiveReaders& readers, ArchiveFile archive, std::optional<std::vector<std::string>> names,
                               fs::path folder, const Codepage& cp) {
  Workers& workers = readers.workers;
  std::size_t runs = std::min<std::size_t>(static_cast<std::size_t>(workers.size()), handles_per_archive);
  // 40 names give 40 / 16 = 2 runs and 10 names give 0, raised to 1; longer lists are capped by
  // the limit above.
  if (names) runs = std::clamp<std::size_t>(names->size() / shortest_run, 1, runs);
  auto shared = std::make_shared<const std::optional<std::vector<std::string>>>(std::move(names));
  for (std::size_t run = 0; run < runs; ++run) {
    runs_.push_back(workers.submit([&readers, &cp, archive, shared, folder, run, runs] {
      const ArchiveHandles::Lease opened = readers.handles.borrow(archive);
      ExtractResult result;
      std::vector<std::string> missing;
      const std::vector<std::size_t> chosen = *shared ? opened->chosen(**shared, missing) : opened->chosen_prefix({});
      // Each run looks up all the names and finds the same ones missing; only the first reports
      // them, or they would be repeated.
      if (run == 0) result.missing = std::move(missing);
      // Neighbouring runs share a bound, so no member is skipped or taken twice: 10 members in 4
      // runs split at 0, 2, 5, 7 and 10.
      const std::size_t first = chosen.size() * run / runs;
      const std::size_t last = chosen.size() * (run + 1) / runs;
      opened->extract_chosen(chosen, first, last, folder, cp, result,
                             [&readers] { return readers.workers.stopping(); });
      return result;
    }));
  }
}

ExtractResult PendingExtract::result() {
  ExtractResult whole;
  for (ExtractResult& part : gather(runs_)) {
    auto append = [](auto& into, auto& from) { into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end())); };
    append(whole.written, part.written);
    append(whole.missing, part.missing);
    append(whole.refused, part.refused);
    append(whole.messages, part.messages);
  }
  runs_.clear();
  return whole;
}

}  // namespace quillo
