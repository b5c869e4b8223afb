#include "platform/archive/archive.hpp"

#include <zip.h>

#include <algorithm>

#include "common/files.hpp"
#include "common/text.hpp"
#include "platform/archive/extract_folder.hpp"
#include "platform/archive/zip_error.hpp"

namespace quillo {
namespace fs = std::filesystem;

struct Archive::Impl {
  std::string label;
  std::string bytes;  // the archive itself when opened from memory; libzip reads it in place
  zip_t* zip = nullptr;
  std::vector<ArchiveMember> members;
  // Lower-cased name and member index, sorted; equal names keep archive order.
  std::vector<std::pair<std::string, std::size_t>> index;

  ~Impl() {
    if (zip) zip_discard(zip);
  }

  // Lists the members and builds the lookup index, once per archive.
  void list_members();
  // The first index entry whose name is not below `key`.
  std::size_t lower_bound(const std::string& key) const;
};

namespace {

// A stated size is trusted as far as the member's stored data could hold:
// deflating packs at most about 1032 bytes into one, and no buffer is made
// larger than a gigabyte before the data arrives.
constexpr std::uint64_t deflate_ratio = 1032;
constexpr std::uint64_t largest_trusted_size = std::uint64_t{1} << 30;

// A member read in pieces is shown this much at a time.
constexpr std::size_t piece_size = std::size_t{1} << 19;

std::uint64_t trusted_size(const ArchiveMember& member) {
  return std::min({member.size, member.compressed * deflate_ratio + 64, largest_trusted_size});
}

bool is_folder_entry(std::string_view name) { return !name.empty() && name.back() == '/'; }

// The file name a member is extracted under.
std::string extracted_name(std::string_view member, const Codepage& cp) { return to_utf8(lowercase(member), cp); }

}  // namespace

fs::path extracted_path(const fs::path& folder, std::string_view member, const Codepage& cp) {
  return folder / extracted_name(member, cp);
}

Archive::Archive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->list_members(); }
Archive::Archive(Archive&&) noexcept = default;
Archive& Archive::operator=(Archive&&) noexcept = default;
Archive::~Archive() = default;

Archive Archive::open_file(const fs::path& file) {
  auto impl = std::make_unique<Impl>();
  impl->label = file.filename().string();
  int code = 0;
  impl->zip = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (!impl->zip) throw ArchiveError("Cannot open archive " + file.string() + ": " + ZipError(code).text());
  return Archive(std::move(impl));
}

Archive Archive::open_memory(std::string bytes, std::string label) {
  auto impl = std::make_unique<Impl>();
  impl->label = std::move(label);
  impl->bytes = std::move(bytes);
  ZipError error;
  zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error.error);
  if (source) {
    impl->zip = zip_open_from_source(source, ZIP_RDONLY, &error.error);
    if (!impl->zip) zip_source_free(source);
  }
  if (!impl->zip) throw ArchiveError("Cannot open archive " + impl->label + ": " + error.text());
  return Archive(std::move(impl));
}

void Archive::Impl::list_members() {
  zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 ||
        !(st.valid & ZIP_STAT_NAME)) {
      throw ArchiveError("Cannot list archive " + label + ": " + zip_strerror(zip));
    }
    members.push_back({st.name, (st.valid & ZIP_STAT_SIZE) ? st.size : 0,
                       (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0,
                       (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE});
    index.emplace_back(lowercase(st.name), static_cast<std::size_t>(i));
  }
  std::sort(index.begin(), index.end());
}

std::size_t Archive::Impl::lower_bound(const std::string& key) const {
  auto it = std::lower_bound(index.begin(), index.end(), key,
                             [](const auto& entry, const std::string& k) { return entry.first < k; });
  return static_cast<std::size_t>(it - index.begin());
}

void Archive::set_password(const std::string& bytes) {
  zip_set_default_password(impl_->zip, bytes.c_str());
}

const std::vector<ArchiveMember>& Archive::members() const { return impl_->members; }

std::optional<std::size_t> Archive::find(std::string_view name) const {
  const auto& index = impl_->index;
  std::string key = lowercase(name);
  std::size_t at = impl_->lower_bound(key);
  if (at == index.size() || index[at].first != key) return std::nullopt;
  return index[at].second;
}

std::string Archive::read_member(std::size_t index) const {
  std::string data;
  read_in_pieces(index, data, {});
  return data;
}

void Archive::read_in_pieces(std::size_t index, std::string& data,
                             const std::function<bool(std::size_t)>& arrived) const {
  const ArchiveMember& member = impl_->members[index];
  auto fail = [&](const std::string& why) -> ArchiveError {
    return ArchiveError("Cannot read " + member.name + " from " + impl_->label + ": " + why);
  };
  zip_file_t* file = zip_fopen_index(impl_->zip, index, 0);
  if (!file) throw fail(zip_strerror(impl_->zip));
  // The member inflates straight into a buffer of its stated size. A
  // stated size is trusted only so far: beyond that the buffer grows as the
  // data really arrives, and only a buffer that will not move is shown
  // while it fills.
  data.assign(buffer_size(index), '\0');
  const bool inpieces = arrived && data.size() == member.size;
  std::size_t done = 0;
  zip_int64_t got = 1;
  while (got > 0) {
    if (done == data.size()) {
      if (done == member.size) break;
      data.resize(static_cast<std::size_t>(std::min<std::uint64_t>(member.size, 2 * done)));
    }
    const std::size_t piece = inpieces ? std::min(data.size() - done, piece_size) : data.size() - done;
    got = zip_fread(file, data.data() + done, piece);
    if (got > 0) done += static_cast<std::size_t>(got);
    if (inpieces && got > 0 && !arrived(done)) {
      zip_fclose(file);
      return;
    }
  }
  // All the stated bytes came: the data must end here. Reading on to its
  // end also has libzip check the checksum; damaged data that would
  // inflate past the stated size is refused.
  bool past = false;
  if (got > 0) {
    char more;
    got = zip_fread(file, &more, 1);
    past = got > 0;
  }
  std::string why = got < 0 ? zip_file_strerror(file) : "";
  zip_fclose(file);
  if (got < 0) throw fail(why);
  if (past || done != member.size) throw fail("its data does not match its stated size");
}

std::size_t Archive::buffer_size(std::size_t index) const {
  return static_cast<std::size_t>(trusted_size(impl_->members[index]));
}

std::optional<std::string> Archive::read(std::string_view name) const {
  std::optional<std::size_t> index = find(name);
  if (!index) return std::nullopt;
  return read_member(*index);
}

std::vector<std::size_t> Archive::chosen(const std::vector<std::string>& names,
                                         std::vector<std::string>& missing) const {
  std::vector<std::size_t> chosen;
  for (const std::string& name : names) {
    if (std::optional<std::size_t> index = find(name)) {
      chosen.push_back(*index);
    } else {
      missing.push_back(name);
    }
  }
  return chosen;
}

std::vector<std::size_t> Archive::chosen_prefix(std::string_view prefix) const {
  const auto& index = impl_->index;
  std::string key = lowercase(prefix);
  std::vector<std::size_t> chosen;
  for (std::size_t at = impl_->lower_bound(key); at < index.size() && index[at].first.starts_with(key); ++at) {
    std::size_t member = index[at].second;
    if (!is_folder_entry(impl_->members[member].name)) chosen.push_back(member);
  }
  std::sort(chosen.begin(), chosen.end());  // archive order
  return chosen;
}

ExtractResult Archive::extract(const std::vector<std::string>& names, const fs::path& folder,
                               const Codepage& cp) const {
  ExtractResult result;
  const std::vector<std::size_t> members = chosen(names, result.missing);
  extract_chosen(members, 0, members.size(), folder, cp, result);
  return result;
}

ExtractResult Archive::extract_all(const fs::path& folder, const Codepage& cp) const {
  return extract_prefix({}, folder, cp);
}

ExtractResult Archive::extract_prefix(std::string_view prefix, const fs::path& folder,
                                      const Codepage& cp) const {
  ExtractResult result;
  const std::vector<std::size_t> members = chosen_prefix(prefix);
  extract_chosen(members, 0, members.size(), folder, cp, result);
  return result;
}

std::string Archive::refused_message(const std::string& name) const {
  return "Refused " + name + " from " + impl_->label + ": its name is not a plain file name.";
}

void Archive::extract_chosen(const std::vector<std::size_t>& chosen, std::size_t first, std::size_t last,
                             const fs::path& folder, const Codepage& cp, ExtractResult& result,
                             const std::function<bool()>& stop) const {
  std::optional<ExtractFolder> target;  // opened with the first member to write
  for (std::size_t at = first; at < last && !(stop && stop()); ++at) {
    const std::string& name = impl_->members[chosen[at]].name;
    if (!is_safe_component(name)) {
      result.refused.push_back(name);
      result.messages.push_back(refused_message(name));
      continue;
    }
    try {
      if (!target) target.emplace(folder);
      const std::string file = extracted_name(name, cp);
      target->write(file, read_member(chosen[at]));
      result.written.push_back(folder / file);
    } catch (const std::runtime_error& e) {
      result.messages.push_back(e.what());
    }
  }
}

Archive::Fetched Archive::fetch(std::string_view name) const {
  const std::optional<std::size_t> index = find(name);
  if (!index) return {};
  const std::string& member = impl_->members[*index].name;
  if (!is_safe_component(member)) return {std::nullopt, refused_message(member)};
  try {
    return {read_member(*index), std::nullopt};
  } catch (const ArchiveError& e) {
    return {std::nullopt, e.what()};
  }
}

}  // namespace quillo
