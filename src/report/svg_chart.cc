// Line charts drawn as inline SVG: axes with a few ticks, one polyline per unbroken stretch.
#include "report/svg_chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "report/html_escape.h"

namespace wibo {
namespace {

constexpr double kWidth = 640;
constexpr double kHeight = 300;
constexpr double kLeft = 72;
constexpr double kRight = 12;
constexpr double kTop = 22;
constexpr double kBottom = 36;
constexpr int kYTicks = 4;
constexpr std::size_t kMostXLabels = 10;
// With more points than this a line is drawn without a dot at each: they would merge anyway,
// and a season's page stays small.
constexpr std::size_t kMostDots = 40;

// A coordinate in whole units of the view box: fine enough for a chart of 640 units.
std::string Number(double value) {
  char text[24];
  const auto [end, error] = std::to_chars(text, text + sizeof text, std::lround(value));
  return std::string(text, error == std::errc() ? end : text);
}

void AppendNumber(std::string& out, double value) {
  char text[24];
  const auto [end, error] = std::to_chars(text, text + sizeof text, std::lround(value));
  if (error == std::errc()) out.append(text, end);
}

// The smallest step of 1, 2 or 5 times a power of ten that covers `span` in kYTicks steps.
double TickStep(double span) {
  const double raw = std::max(span, 1.0) / kYTicks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * magnitude >= raw) return std::max(1.0, factor * magnitude);
  }
  return 10 * magnitude;
}

struct Scale {
  double low = 0;
  double high = 1;
  double step = 1;
  bool downward = false;
  double Y(double value) const {
    const double share = (value - low) / (high - low);
    const double plot = kHeight - kTop - kBottom;
    return downward ? kTop + share * plot : kHeight - kBottom - share * plot;
  }
};

Scale ScaleOf(const LineChart& chart) {
  double largest = 0;
  for (const ChartLine& line : chart.lines) {
    for (const std::optional<double>& value : line.values) {
      if (value) largest = std::max(largest, *value);
    }
  }
  Scale scale;
  scale.downward = chart.placesDownward;
  scale.low = chart.placesDownward ? 1 : 0;
  scale.step = TickStep(largest - scale.low);
  scale.high =
      scale.low + std::max(1.0, std::ceil((largest - scale.low) / scale.step)) * scale.step;
  return scale;
}

double X(std::size_t index, std::size_t count) {
  const double plot = kWidth - kLeft - kRight;
  if (count <= 1) return kLeft + plot / 2;
  return kLeft + plot * static_cast<double>(index) / static_cast<double>(count - 1);
}

void AppendAxes(std::string& svg, const LineChart& chart, const Scale& scale) {
  const std::size_t count = chart.xLabels.size();
  svg += "<g class=\"axis\">";
  for (double tick = scale.low; tick <= scale.high + 1e-9; tick += scale.step) {
    const std::string y = Number(scale.Y(tick));
    svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + y + "\" x2=\"" + Number(kWidth - kRight) +
           "\" y2=\"" + y + "\"/>";
    svg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + y +
           "\" text-anchor=\"end\" dominant-baseline=\"middle\">" +
           std::to_string(static_cast<long long>(std::llround(tick))) + "</text>";
  }
  const std::size_t every = (count + kMostXLabels - 1) / kMostXLabels;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % std::max<std::size_t>(every, 1) != 0 && i + 1 != count) continue;
    svg += "<text x=\"" + Number(X(i, count)) + "\" y=\"" + Number(kHeight - kBottom + 20) +
           "\" text-anchor=\"middle\">" + EscapeHtml(chart.xLabels[i]) + "</text>";
  }
  svg += "</g>";
}

// Every unbroken stretch of the line as a polyline, and, where there are few, every value as a
// dot (a stretch of one value is a dot in any case).
void AppendLine(std::string& svg, const ChartLine& line, std::size_t count, const Scale& scale) {
  svg += "<g class=\"";
  svg += line.colour;
  svg += "\">";
  const bool dots = count <= kMostDots;
  std::string points;
  std::size_t stretch = 0;
  const auto dot = [&](double x, double y) {
    svg += "<circle cx=\"";
    AppendNumber(svg, x);
    svg += "\" cy=\"";
    AppendNumber(svg, y);
    svg += "\" r=\"3\"/>";
  };
  const auto flush = [&](std::size_t end) {
    if (stretch > 1) {
      svg += "<polyline points=\"";
      svg += points;
      svg += "\"/>";
    } else if (stretch == 1 && !dots) {
      dot(X(end - 1, count), scale.Y(*line.values[end - 1]));
    }
    points.clear();
    stretch = 0;
  };
  for (std::size_t i = 0; i < line.values.size() && i < count; ++i) {
    if (!line.values[i]) {
      flush(i);
      continue;
    }
    const double x = X(i, count);
    const double y = scale.Y(*line.values[i]);
    if (stretch++ > 0) points += ' ';
    AppendNumber(points, x);
    points += ',';
    AppendNumber(points, y);
    if (dots) dot(x, y);
  }
  flush(std::min(line.values.size(), count));
  svg += "</g>";
}

}  // namespace

std::string SvgLineChart(const LineChart& chart) {
  const Scale scale = ScaleOf(chart);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 " +
                    Number(kWidth) + " " + Number(kHeight) + "\" role=\"img\" aria-labelledby=\"" +
                    chart.id + "-title\"><title id=\"" + chart.id + "-title\">" +
                    EscapeHtml(chart.title) + "</title>";
  AppendAxes(svg, chart, scale);
  for (const ChartLine& line : chart.lines) AppendLine(svg, line, chart.xLabels.size(), scale);
  svg += "</svg>";
  return svg;
}

}  // namespace wibo
