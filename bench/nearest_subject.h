// Choosing the subject of a benchmark: the one whose timeline comes nearest to a size.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "timeline/build.h"
#include "timeline/open_file.h"

namespace yorvane::bench {

// The subject, among 50 spread over the file's list, whose timeline built with the request has the measure
// (its rows, its chart's lanes) nearest to the target.
inline std::string NearestSubject(const TOpenFile& file, TBuildRequest request, TBuildWorkspace& workspace,
                                  double target, const std::function<double(const TTimeline&)>& measure) {
  std::string subject;
  double nearest = 1e300;
  const auto& ids = file.SubjectIds();
  for (std::size_t i = 0; i < ids.size(); i += std::max<std::size_t>(1, ids.size() / 50)) {
    request.SubjectId = ids[i];
    const double off = std::abs(measure(*Build(file, request, workspace)) - target);
    if (off < nearest) {
      nearest = off;
      subject = ids[i];
    }
  }
  return subject;
}

}  // namespace yorvane::bench
