// PDF pages through cairo's PDF surface and Pango's layout of text.
#include "platform/pdf_canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <map>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace yorvane {
namespace {

// Appends what cairo writes to the document's bytes.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

struct TPdfCanvas::TState {
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  // A font map of the canvas's own, freed with it: the process-wide one would keep every font it loaded (and
  // fontconfig's matches) until the program ends.
  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;
  // One font description a font asked for, made once: a document uses two or three.
  std::map<std::tuple<std::string, double, bool>, PangoFontDescription*> fonts;
  // The layouts of the texts measured or drawn, by font and text: shaping a text is most of the work, and a
  // page composer measures each text before it draws it, and draws the same ages and dates again and again.
  // Dropped whole when it grows past kMostLayouts.
  static constexpr std::size_t kMostLayouts = 50000;
  std::unordered_map<std::string, PangoLayout*> layouts;
  bool pageStarted = false;
  bool finished = false;

  ~TState() {
    DropLayouts();
    for (auto& entry : fonts) pango_font_description_free(entry.second);
    if (context) g_object_unref(context);
    if (fontMap) g_object_unref(fontMap);
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }

  void DropLayouts() {
    for (auto& entry : layouts) g_object_unref(entry.second);
    layouts.clear();
  }

  // The layout of one line of text in the font. Pango takes valid UTF-8 only: anything else is mended first,
  // each bad byte shown as U+FFFD.
  PangoLayout* Lay(const TPageFont& font, std::string_view text) {
    std::string key = font.Family;
    key.append(1, '\0').append(std::to_string(font.Size)).append(font.Bold ? "b" : "r").append(1, '\0').append(text);
    if (auto found = layouts.find(key); found != layouts.end()) return found->second;
    if (layouts.size() >= kMostLayouts) DropLayouts();
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, Description(font));
    if (g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
      pango_layout_set_text(layout, text.data(), int(text.size()));
    } else {
      gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
      pango_layout_set_text(layout, valid, -1);
      g_free(valid);
    }
    layouts.emplace(std::move(key), layout);
    return layout;
  }

  // The Pango description of a font, made once.
  const PangoFontDescription* Description(const TPageFont& font) {
    auto key = std::make_tuple(font.Family, font.Size, font.Bold);
    auto it = fonts.find(key);
    if (it == fonts.end()) {
      PangoFontDescription* description = pango_font_description_new();
      pango_font_description_set_family(description, font.Family.c_str());
      pango_font_description_set_absolute_size(description, font.Size * PANGO_SCALE);
      pango_font_description_set_weight(description, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
      it = fonts.emplace(std::move(key), description).first;
    }
    return it->second;
  }
};

TPdfCanvas::TPdfCanvas(double width, double height, const std::string& title) : state_(std::make_unique<TState>()) {
  TState& s = *state_;
  s.surface = cairo_pdf_surface_create_for_stream(&AppendBytes, &s.bytes, width, height);
  cairo_pdf_surface_set_metadata(s.surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(s.surface, CAIRO_PDF_METADATA_CREATOR, "Yorvane");
  s.cr = cairo_create(s.surface);
  s.fontMap = pango_cairo_font_map_new();
  s.context = pango_font_map_create_context(s.fontMap);
  pango_cairo_update_context(s.cr, s.context);
  // Widths measured without hinting are those of the printed page at any resolution.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(s.context, options);
  cairo_font_options_destroy(options);
}

TPdfCanvas::~TPdfCanvas() = default;

double TPdfCanvas::TextWidth(const TPageFont& font, std::string_view text) {
  PangoRectangle logical;
  pango_layout_get_extents(state_->Lay(font, text), nullptr, &logical);
  return double(logical.width) / PANGO_SCALE;
}

double TPdfCanvas::LineHeight(const TPageFont& font) {
  PangoRectangle logical;
  pango_layout_get_extents(state_->Lay(font, "Ag"), nullptr, &logical);
  return double(logical.height) / PANGO_SCALE;
}

void TPdfCanvas::StartPage() {
  if (state_->pageStarted) cairo_show_page(state_->cr);
  state_->pageStarted = true;
}

void TPdfCanvas::FillRect(double x, double y, double width, double height, uint32_t colour) {
  cairo_t* cr = state_->cr;
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
}

void TPdfCanvas::DrawText(double x, double y, const TPageFont& font, uint32_t colour, std::string_view text) {
  cairo_t* cr = state_->cr;
  PangoLayout* layout = state_->Lay(font, text);
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
}

std::string TPdfCanvas::Finish() {
  TState& s = *state_;
  if (!s.finished) {
    // A document of no page still gets one, empty: a PDF of none opens nowhere.
    cairo_show_page(s.cr);
    cairo_surface_finish(s.surface);
    s.finished = true;
  }
  const cairo_status_t status = cairo_surface_status(s.surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("The PDF document could not be made: ") + cairo_status_to_string(status));
  }
  return std::move(s.bytes);
}

}  // namespace yorvane
