/*
 * Compiles, caches and runs Perl-style expressions, turning exceptions derived from std::exception
 * into a null pointer or false. Both compile functions share one template, and cachedNarrow puts a
 * mutex-guarded list in front of the narrow one. safeMatch and safeSearch take a compiled
 * expression by reference, so callers must test the pointer for null before dereferencing it.
 */
#include "timemodel/ClassicRegex.h"

#include <algorithm>
#include <locale>
#include <mutex>
#include <vector>

namespace zt::timemodel {

namespace {

template <class Regex, class String>
std::shared_ptr<const Regex> compile(const String& pattern) {
  try {
    auto re = std::make_shared<Regex>();
    // The locale must be set before assign, because imbue discards any expression the object
    // already holds.
    re->imbue(std::locale::classic());
    re->assign(pattern.data(), pattern.data() + pattern.size(), boost::regex_constants::perl);
    return re;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Most recently used first. Never freed: worker threads may still look patterns up while
// the process's statics are being destroyed.
struct NarrowCache {
  static constexpr std::size_t CAPACITY = 16;
  std::mutex mutex;
  std::vector<std::pair<std::string, std::shared_ptr<const NarrowRegex>>> entries;
};

NarrowCache& narrowCache() {
  static NarrowCache* cache = new NarrowCache;
  return *cache;
}

}  // namespace

std::shared_ptr<const NarrowRegex> compileNarrow(const std::string& pattern) {
  return compile<NarrowRegex>(pattern);
}

std::shared_ptr<const WideRegex> compileWide(const std::wstring& pattern) {
  return compile<WideRegex>(pattern);
}

std::shared_ptr<const NarrowRegex> cachedNarrow(const std::string& pattern) {
  NarrowCache& cache = narrowCache();
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    for (std::size_t i = 0; i < cache.entries.size(); ++i) {
      if (cache.entries[i].first == pattern) {
        // Moves the hit to the front and the entries before it back by one: with i = 2, A B C D
        // becomes C A B D. Eviction from the back relies on this order.
        std::rotate(cache.entries.begin(), cache.entries.begin() + i,
                    cache.entries.begin() + i + 1);
        return cache.entries.front().second;
      }
    }
  }
  // Compiled outside the lock; a pattern compiled twice by two threads is harmless.
  std::shared_ptr<const NarrowRegex> re = compileNarrow(pattern);
  std::lock_guard<std::mutex> lock(cache.mutex);
  // A failed compile is stored as null too, so a bad pattern is not recompiled on each call.
  // Eviction drops only the cache's reference; callers keep their expression alive.
  cache.entries.insert(cache.entries.begin(), {pattern, re});
  if (cache.entries.size() > NarrowCache::CAPACITY) cache.entries.pop_back();
  return re;
}

bool safeMatch(const char* begin, const char* end, boost::cmatch& what, const NarrowRegex& re) {
  try {
    return boost::regex_match(begin, end, what, re);
  } catch (const std::exception&) {
    return false;
  }
}

bool safeMatch(const char* begin, const char* end, const NarrowRegex& re) {
  try {
    return boost::regex_match(begin, end, re);
  } catch (const std::exception&) {
    return false;
  }
}

// A caller that continues behind an earlier match passes match_prev_avail, which lets the engine
// look at the byte before begin.
bool safeSearch(const char* begin, const char* end, boost::cmatch& what, const NarrowRegex& re,
                boost::match_flag_type flags) {
  try {
    return boost::regex_search(begin, end, what, re, flags);
  } catch (const std::exception&) {
    return false;
  }
}

bool safeSearch(const wchar_t* begin, const wchar_t* end, boost::wcmatch& what,
                const WideRegex& re, boost::match_flag_type flags) {
  try {
    return boost::regex_search(begin, end, what, re, flags);
  } catch (const std::exception&) {
    return false;
  }
}

void warmUpRegexEngine() {
  // The initialiser runs once; threads arriving meanwhile wait for it.
  static const bool warmed = [] {
    auto re = compileNarrow("\\s*[0-9]+\\S*");
    static const std::string sample = " 1a";
    if (re) safeMatch(sample.data(), sample.data() + sample.size(), *re);
    cachedNarrow(std::string());
    return true;
  }();
  (void)warmed;
}

}  // namespace zt::timemodel
