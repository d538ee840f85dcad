#include "models/placed_clues.h"

namespace {

// Everything asked about one line, its clues and its marks.
class Line {
public:
    Line(const std::vector<CellValues::Run>& clues, std::string_view marks) : clues_(clues) {
        values_.reserve(marks.size());
        for (const char c : marks) values_.push_back(CellValues::valueOf(c));
        n_ = static_cast<int>(values_.size());
        k_ = static_cast<int>(clues_.size());
        fillPrefix();
        fillSuffix();
    }

    // True when clue `i` can start at `s` in some arrangement that agrees with the marks.
    bool fits(int i, int s) const {
        return covers(i, s) && leftOf(i, s) && rightOf(i, s + length(i));
    }

    bool painted(int i, int s) const {
        for (int p = s; p < s + length(i); ++p) {
            if (values_[static_cast<size_t>(p)] != clues_[static_cast<size_t>(i)].value) return false;
        }
        return true;
    }

    int size() const { return n_; }
    int length(int i) const { return clues_[static_cast<size_t>(i)].length; }

private:
    // A cell no clue covers must not be painted.
    bool free(int p) const { return values_[static_cast<size_t>(p)] <= 0; }

    bool covers(int i, int s) const {
        const CellValues::Run& clue = clues_[static_cast<size_t>(i)];
        if (s < 0 || s + clue.length > n_) return false;
        for (int p = s; p < s + clue.length; ++p) {
            const int v = values_[static_cast<size_t>(p)];
            if (v != CellValues::kNotAValue && v != clue.value) return false;
        }
        return true;
    }

    // Two runs of one colour need a cell between them; of two colours, none.
    int gap(int i, int j) const {
        return clues_[static_cast<size_t>(i)].value == clues_[static_cast<size_t>(j)].value ? 1 : 0;
    }

    // Clues 0..i-1 fit before a clue `i` starting at `s`.
    bool leftOf(int i, int s) const {
        if (i == 0) return prefix(0, s);
        const int g = gap(i - 1, i);
        const int q = s - g;
        return q >= 0 && (g == 0 || free(s - 1)) && prefix(i, q);
    }

    // Clues i+1.. fit after a clue `i` ending just before `e`.
    bool rightOf(int i, int e) const {
        if (i == k_ - 1) return suffix(k_, e);
        const int g = gap(i, i + 1);
        const int q = e + g;
        return q <= n_ && (g == 0 || free(e)) && suffix(i + 1, q);
    }

    // prefix(i, p): clues 0..i-1 fit into cells [0, p), the rest of them free.
    bool prefix(int i, int p) const { return prefix_[static_cast<size_t>(i * (n_ + 1) + p)] != 0; }
    // suffix(i, p): clues i.. fit into cells [p, n), the rest of them free.
    bool suffix(int i, int p) const { return suffix_[static_cast<size_t>(i * (n_ + 1) + p)] != 0; }

    void fillPrefix() {
        prefix_.assign(static_cast<size_t>((k_ + 1) * (n_ + 1)), 0);
        auto at = [this](int i, int p) -> char& { return prefix_[static_cast<size_t>(i * (n_ + 1) + p)]; };
        at(0, 0) = 1;
        for (int p = 1; p <= n_; ++p) at(0, p) = at(0, p - 1) && free(p - 1);
        for (int i = 1; i <= k_; ++i) {
            for (int p = 1; p <= n_; ++p) {
                const int s = p - length(i - 1);
                at(i, p) = (at(i, p - 1) && free(p - 1)) || (covers(i - 1, s) && leftOf(i - 1, s));
            }
        }
    }

    void fillSuffix() {
        suffix_.assign(static_cast<size_t>((k_ + 1) * (n_ + 1)), 0);
        auto at = [this](int i, int p) -> char& { return suffix_[static_cast<size_t>(i * (n_ + 1) + p)]; };
        at(k_, n_) = 1;
        for (int p = n_ - 1; p >= 0; --p) at(k_, p) = at(k_, p + 1) && free(p);
        for (int i = k_ - 1; i >= 0; --i) {
            for (int p = n_ - 1; p >= 0; --p) {
                at(i, p) = (at(i, p + 1) && free(p)) || (covers(i, p) && rightOf(i, p + length(i)));
            }
        }
    }

    const std::vector<CellValues::Run>& clues_;
    std::vector<int> values_;
    int n_ = 0;
    int k_ = 0;
    std::vector<char> prefix_;
    std::vector<char> suffix_;
};

}  // namespace

std::vector<bool> PlacedClues::proven(const std::vector<CellValues::Run>& clues, std::string_view marks) {
    std::vector<bool> answers(clues.size(), false);
    for (const CellValues::Run& clue : clues) {
        if (clue.length <= 0 || clue.value <= 0) return answers;
    }
    if (clues.empty()) return answers;
    const Line line(clues, marks);
    for (int i = 0; i < static_cast<int>(clues.size()); ++i) {
        int only = -1;
        int starts = 0;
        for (int s = 0; s + line.length(i) <= line.size() && starts < 2; ++s) {
            if (line.fits(i, s)) {
                only = s;
                ++starts;
            }
        }
        answers[static_cast<size_t>(i)] = starts == 1 && line.painted(i, only);
    }
    return answers;
}
