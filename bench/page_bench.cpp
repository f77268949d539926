// Measures the printed pages of a big timeline as a PDF document, and its web page:
//   page_bench FILE.ged [ID]      (a file from gen_gedcom --shape dense; without ID, the subject among a sample
//                                  of 50 whose timeline has nearest to 10,000 rows; three generations each way)
// Prints the rows, then the wall time of each (best of three): composing the pages with cairo and Pango's
// measures, the whole PDF document with its size and pages, and the web page with its size.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "best_time.h"
#include "nearest_subject.h"
#include "platform/pdf_canvas.h"
#include "timeline/build.h"
#include "timeline/open_file.h"
#include "timeline/timeline_html.h"
#include "timeline/timeline_pages.h"
#include "timeline/timeline_pdf.h"

using yorvane::bench::BestMs;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: page_bench FILE.ged [ID]\n");
    return 2;
  }
  yorvane::TBuildRequest request;
  request.Today = "20261214";
  request.Settings.MaxLevel = 3;
  request.Settings.MinLevel = 3;
  const auto file = yorvane::TOpenFile::Read(argv[1]);
  yorvane::TBuildWorkspace workspace;
  std::string subject = argc > 2 ? argv[2] : "";
  if (subject.empty()) {
    subject = yorvane::bench::NearestSubject(*file, request, workspace, 10000, [](const yorvane::TTimeline& timeline) {
      return static_cast<double>(timeline.Rows().size());
    });
  }
  request.SubjectId = subject;
  const auto timeline = yorvane::Build(*file, request, workspace);
  const yorvane::TSheetLook look = yorvane::TSheetLook::Of(request.Settings);
  std::printf("subject %s: %zu rows\n", subject.c_str(), timeline->Rows().size());

  std::size_t pages = 0;
  const double composeMs = BestMs([&] {
    yorvane::TPdfCanvas canvas(yorvane::TPaper{}.Width, yorvane::TPaper{}.Height, "bench");
    pages = yorvane::ComposeTimelinePages(*timeline, look, yorvane::TPaper{}, canvas).size();
  });
  std::string pdf;
  const double pdfMs = BestMs([&] { pdf = yorvane::TimelinePdf(*timeline, look); });
  std::string html;
  const double htmlMs = BestMs([&] { html = yorvane::TimelineHtml(*timeline, look); });
  std::printf("  compose pages %8.2f ms  (%zu pages)\n  pdf %18.2f ms  (%zu bytes)\n  html %17.2f ms  (%zu bytes)\n",
              composeMs, pages, pdfMs, pdf.size(), htmlMs, html.size());
  return 0;
}
