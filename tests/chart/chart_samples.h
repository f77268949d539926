// Charts made by hand for the layout and SVG tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "chart/chart_model.h"

namespace yorvane::testing {

// A lane whose bar starts at a birth and ends as endKind says.
inline TChartLane SampleLane(std::string name, std::string relationship, double start, double end, TBarEnd endKind,
                             std::vector<TChartItem> items) {
  TChartLane lane;
  lane.Name = std::move(name);
  lane.Relationship = std::move(relationship);
  lane.IsSubject = lane.Relationship == "subject";
  lane.Start = start;
  lane.End = end;
  lane.StartKnown = true;
  lane.EndKind = endKind;
  lane.Items = std::move(items);
  return lane;
}

// A model of the lanes over the span, with today.
inline TChartModel SampleModel(std::string title, double first, double last, double today,
                               std::vector<TChartLane> lanes) {
  TChartModel model;
  model.Title = std::move(title);
  model.FirstYear = first;
  model.LastYear = last;
  model.Today = today;
  model.Lanes = std::move(lanes);
  return model;
}

}  // namespace yorvane::testing
