// A line chart as inline SVG for the season's pages.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wibo {

/// One line of a chart: a value per point of the x axis, none where there is a gap.
struct ChartLine {
  /// The CSS class that colours it ("c0" to "c9").
  std::string colour;
  std::vector<std::optional<double>> values;
};

struct LineChart {
  /// The chart's id in its page, unique there.
  std::string id;
  /// The SVG <title> (CP437, escaped here).
  std::string title;
  /// The label of every point of the x axis (ASCII, a tournament's number).
  std::vector<std::string> xLabels;
  std::vector<ChartLine> lines;
  /// Places: 1 at the top, the axis from 1 to the largest value.
  bool placesDownward = false;
};

/// The chart as an <svg> element (CP437 markup) that scales to the width of its container.
std::string SvgLineChart(const LineChart& chart);

}  // namespace wibo
