#include "editor/TextWidthWorkers.h"

#include <pango/pangocairo.h>
#include <sched.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/string.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "core/TextConversionsUtf8.h"

namespace {

// Enough to keep ahead of the layout; more would only crowd a machine shared with others.
constexpr int MOST_THREADS = 6;
// Runs a helper takes from the queue at a time: a few paragraphs' worth.
constexpr size_t RUNS_PER_TAKE = 32;

int processorsAvailable() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
  return CPU_COUNT(&set);
}

// A layout per font at its scale, on this thread's own Pango font map (a Pango font map
// is not to be shared between threads).
class ThreadLayouts {
 public:
  ~ThreadLayouts() {
    for (auto& entry : layouts) g_object_unref(entry.second);
    if (context) cairo_destroy(context);
    if (surface) cairo_surface_destroy(surface);
  }

  PangoLayout* layoutFor(const MeasuredFont& font) {
    // Runs come in long stretches of one font: the last layout is found without a key.
    if (last && font.scale == lastScale && font.options == lastOptions &&
        font.description == lastDescription)
      return last;
    const std::string key = font.description + '\n' + std::to_string(font.scale) + '\n' +
                            std::to_string(cairo_font_options_hash(font.options.get()));
    lastDescription = font.description;
    lastScale = font.scale;
    lastOptions = font.options;
    auto found = layouts.find(key);
    if (found != layouts.end()) return last = found->second;
    if (!surface) surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    if (context) cairo_destroy(context);
    context = cairo_create(surface);
    cairo_set_font_options(context, font.options.get());
    cairo_scale(context, font.scale, font.scale);
    PangoLayout* layout = pango_cairo_create_layout(context);
    PangoFontDescription* description =
        pango_font_description_from_string(font.description.c_str());
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    layouts.emplace(key, layout);
    return last = layout;
  }

 private:
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
  std::map<std::string, PangoLayout*> layouts;
  PangoLayout* last = nullptr;
  std::string lastDescription;
  double lastScale = 0;
  std::shared_ptr<const cairo_font_options_t> lastOptions;
};

ThreadLayouts& threadLayouts() {
  thread_local ThreadLayouts layouts;
  return layouts;
}

}  // namespace

std::vector<int> measureTextWidths(const MeasuredFont& font, const std::string& utf8,
                                   size_t characters) {
  // As the toolkit's Cairo context measures partial extents: the width of each cluster
  // added up in Pango units and rounded at every step, one entry per cluster, the last
  // width repeated for the characters beyond the clusters.
  std::vector<int> widths;
  widths.reserve(characters);
  if (characters == 0) return widths;
  PangoLayout* layout = threadLayouts().layoutFor(font);
  pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  int width = 0;
  PangoRectangle rect;
  do {
    pango_layout_iter_get_cluster_extents(iter, nullptr, &rect);
    width += rect.width;
    widths.push_back(PANGO_PIXELS(width));
  } while (pango_layout_iter_next_cluster(iter));
  pango_layout_iter_free(iter);
  while (widths.size() < characters) widths.push_back(PANGO_PIXELS(width));
  return widths;
}

std::string measuredFontDescription(const wxFont& font) {
  const wxNativeFontInfo* native = font.GetNativeFontInfo();
  if (!native || !native->description) return std::string();
  char* text = pango_font_description_to_string(native->description);
  std::string description(text);
  g_free(text);
  return description;
}

std::shared_ptr<cairo_font_options_t> measuredFontOptions(cairo_t* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_surface_get_font_options(cairo_get_target(context), options);
  cairo_font_options_t* set = cairo_font_options_create();
  cairo_get_font_options(context, set);
  cairo_font_options_merge(options, set);
  cairo_font_options_destroy(set);
  return std::shared_ptr<cairo_font_options_t>(options, cairo_font_options_destroy);
}

TextWidthWorkers::TextWidthWorkers(TextWidthCache& cache) : cache(cache) {
  const int count = std::min(MOST_THREADS, processorsAvailable() - 1);
  for (int i = 0; i < count; ++i) threads.emplace_back([this] { work(); });
}

TextWidthWorkers::~TextWidthWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
    queue.clear();
  }
  wake.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void TextWidthWorkers::measure(std::vector<Run> runs) {
  if (threads.empty() || runs.empty()) return;
  {
    // In small takes, so that every helper measures a share of the runs the layout wants
    // first: a whole handout taken by one thread left the others idle while the layout
    // caught up with it and measured the runs itself.
    std::lock_guard<std::mutex> lock(mutex);
    for (size_t from = 0; from < runs.size(); from += RUNS_PER_TAKE) {
      const size_t to = std::min(runs.size(), from + RUNS_PER_TAKE);
      queue.emplace_back(std::make_move_iterator(runs.begin() + long(from)),
                         std::make_move_iterator(runs.begin() + long(to)));
    }
  }
  wake.notify_all();
}

void TextWidthWorkers::dropQueued() {
  std::lock_guard<std::mutex> lock(mutex);
  queue.clear();
}

void TextWidthWorkers::work() {
  // At the program's own priority: whatever the helpers have not measured when the layout
  // reaches it, the main thread measures itself, so helpers held back below the other
  // programs of a busy machine only move that work onto the window's thread.
  MeasuredFont font;
  int fontNumber = -1;
  std::string utf8;
  for (;;) {
    std::vector<Run> runs;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (stopping) return;
      runs = std::move(queue.front());
      queue.pop_front();
    }
    // The cache is asked and filled once per take: the layout asks it for every run it
    // lays out, and waited on a lock the helpers took twice per run.
    std::vector<TextWidthCache::Text> texts;
    texts.reserve(runs.size());
    for (const Run& run : runs) texts.push_back({run.font, run.text.data(), run.text.size()});
    const std::vector<bool> wanted = cache.wantsHelperWidths(texts);
    std::vector<TextWidthCache::Text> measuredTexts;
    std::vector<std::vector<int>> measured;
    for (size_t i = 0; i < runs.size(); ++i) {
      const Run& run = runs[i];
      if (!wanted[i]) continue;
      if (run.font != fontNumber) {
        if (!cache.font(run.font, font)) continue;
        fontNumber = run.font;
      }
      utf8.clear();
      if (!utf8_encode_strict(wxString(run.text.data(), run.text.size()), utf8)) continue;
      measured.push_back(measureTextWidths(font, utf8, run.text.size()));
      measuredTexts.push_back(texts[i]);
      if (stopping) return;
    }
    cache.store(measuredTexts, measured, true);
  }
}
