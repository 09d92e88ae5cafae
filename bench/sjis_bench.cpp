// CP932 conversion throughput on drawing-like text: many short strings (the
// texts, layer names and block names of a drawing) and one long buffer.
#include <benchmark/benchmark.h>

#include <numeric>
#include <string>
#include <vector>

#include "foundation/sjis.h"

namespace {

// Typical text elements: room names, dimensions, notes, mixed scripts.
const std::u16string kSamples[] = {
    u"LDK",
    u"洋室(1) 6.0帖",
    u"1階平面図 S=1/100",
    u"W1800×H2000 アルミサッシ",
    u"寝室",
    u"ｷｯﾁﾝ",
    u"外壁：窯業系サイディング t=16",
    u"GL+450",
    u"玄関ポーチ タイル貼り 300角",
    u"No.12 ①②③ 構造用合板 t=12 @455",
    u"X1",
    u"浴室 ユニットバス 1616サイズ",
    u"屋根：ガルバリウム鋼板 立平葺き 勾配 4/10",
    u"PS",
    u"廊下",
};

// Short strings of 5 to 40 characters, as a drawing holds them.
std::vector<std::u16string> ShortTexts() {
  // 2000 strings are made, each starting from a sample picked by i modulo the sample count, so the
  // samples come round in turn.
  std::vector<std::u16string> texts;
  for (int i = 0; i < 2000; ++i) {
    std::u16string t = kSamples[i % std::size(kSamples)];
    // Vary the lengths across 5..40 characters.
    while (t.size() < 5 + static_cast<size_t>(i % 36)) t += kSamples[(i * 7 + t.size()) % std::size(kSamples)];
    // Appending a whole sample can overshoot the target of 5 + i % 36 units, so the string is cut
    // to at most 40. For example, i = 3 starts from a 14-unit sample, already past its target of
    // 8, and is left as it is.
    t.resize(std::min<size_t>(t.size(), 40));
    texts.push_back(t);
  }
  return texts;
}

std::u16string LongText() {
  std::u16string t;
  // Samples joined by CRLF until the buffer reaches 1 << 20 UTF-16 units (1,048,576); the last
  // sample may take it a little past that.
  for (int i = 0; t.size() < (1 << 20); ++i) {
    t += kSamples[i % std::size(kSamples)];
    t += u"\r\n";
  }
  return t;
}

void BM_SjisToStr_Short(benchmark::State& state) {
  // The Shift-JIS bytes are made once, before the timed loop, so only decoding is timed.
  std::vector<ByteString> bytes;
  for (const auto& t : ShortTexts()) bytes.push_back(StrToSjis(t));
  // Summing the encoded sizes lets the reported byte rate count Shift-JIS input bytes per
  // iteration.
  const size_t total =
      std::accumulate(bytes.begin(), bytes.end(), size_t{0}, [](size_t n, const ByteString& b) { return n + b.size(); });
  for (auto _ : state) {
    for (const auto& b : bytes) benchmark::DoNotOptimize(SjisToStr(b));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
  // kIsIterationInvariantRate multiplies the per-iteration count by the iterations and divides by
  // the elapsed time, which gives strings per second.
  state.counters["strings/s"] =
      benchmark::Counter(static_cast<double>(bytes.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SjisToStr_Short);

void BM_StrToSjis_Short(benchmark::State& state) {
  const auto texts = ShortTexts();
  size_t total = 0;
  // The strings are encoded once here only to learn the output size, so the encoder's rate is
  // given in Shift-JIS bytes produced, not UTF-16 units read.
  for (const auto& t : texts) total += StrToSjis(t).size();
  for (auto _ : state) {
    for (const auto& t : texts) benchmark::DoNotOptimize(StrToSjis(t));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
  state.counters["strings/s"] =
      benchmark::Counter(static_cast<double>(texts.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StrToSjis_Short);

void BM_SjisToStr_Long(benchmark::State& state) {
  const ByteString bytes = StrToSjis(LongText());
  // DoNotOptimize keeps the decoded string from being dropped as unused, so the conversion is
  // really done in each iteration.
  for (auto _ : state) benchmark::DoNotOptimize(SjisToStr(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SjisToStr_Long);

void BM_StrToSjis_Long(benchmark::State& state) {
  const std::u16string text = LongText();
  // As in the short case, the rate is counted in encoded bytes, measured once before the loop.
  const size_t size = StrToSjis(text).size();
  for (auto _ : state) benchmark::DoNotOptimize(StrToSjis(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_StrToSjis_Long);

}  // namespace
