#pragma once

// Designers of one first- or second-order IIR section for the DSP engine, whose sample rate is fixed at
// 48 kHz. They are pure functions: no state, no allocation, no failure path.
//
// Every designer writes five coefficients for H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2):
//   c0 = b0 / S, c1 = b1 / S, c2 = b2 / S, c3 = -a1 / S, c4 = -a2 / S
// so the feedback coefficients come with their signs already flipped and all five are divided by the
// caller's scale S. First-order designers write 0 into c2 and c4. The all-pass designers have S = 2
// built in. A coefficient becomes a DSP word through ValueToDSPWord.
//
// Gains are in dB, frequencies in Hz. The designers do not check their inputs: f must lie strictly
// between 0 and 24000 Hz, and widths and Qs must be positive; callers keep their parameters inside.

// Bell whose bandwidth narrows as the gain moves away from 0 dB; a cut is the exact inverse of the boost.
void CalculateProportionalQBellCoeffs(const double& gain, const double& frequency, const double& width,
                                      const double& scale, double& c0, double& c1, double& c2, double& c3, double& c4);
// The same bell with the width taken from the bell width table (index clamped to 0..24).
void CalculateProportionalQBellTableCoeffs(const double& gain, const double& frequency, int index, const double& scale,
                                           double& c0, double& c1, double& c2, double& c3, double& c4);
// Bell with separate boost and cut forms (the bandwidth term is fixed on the boosting side).
void CalculateBellCoeffs(const double& gain, const double& frequency, const double& width, const double& scale,
                         double& c0, double& c1, double& c2, double& c3, double& c4);
// First-order low shelf: the gain at DC, unity at high frequencies.
void CalculateFirstOrderLowShelfCoeffs(const double& gain, const double& frequency, const double& scale, double& c0,
                                       double& c1, double& c2, double& c3, double& c4);
// First-order high shelf: unity at DC, the gain at high frequencies.
void CalculateFirstOrderShelfCoeffs(const double& gain, const double& frequency, const double& scale, double& c0,
                                    double& c1, double& c2, double& c3, double& c4);
// 12 dB/octave high-pass and low-pass.
void CalculateSecondOrderHighPassCoeffs(const double& q, const double& frequency, const double& scale, double& c0,
                                        double& c1, double& c2, double& c3, double& c4);
void CalculateSecondOrderLowPassCoeffs(const double& q, const double& frequency, const double& scale, double& c0,
                                       double& c1, double& c2, double& c3, double& c4);
// 6 dB/octave low-pass and high-pass.
void CalculateFirstOrderLowPassCoeffs(const double& frequency, const double& scale, double& c0, double& c1, double& c2,
                                      double& c3, double& c4);
void CalculateFirstOrderHighPassCoeffs(const double& frequency, const double& scale, double& c0, double& c1, double& c2,
                                       double& c3, double& c4);
// All-pass sections, coefficients halved: second order; first order at 0.477 f; polarity-inverted first
// order at 0.556 f.
void CalculateSecondOrderAllPassCoeffs(const double& q, const double& frequency, double& c0, double& c1, double& c2,
                                       double& c3, double& c4);
void CalculateFirstOrderAllPassCoeffs(const double& frequency, double& c0, double& c1, double& c2, double& c3,
                                      double& c4);
void CalculateInvertedFirstOrderAllPassCoeffs(const double& frequency, double& c0, double& c1, double& c2, double& c3,
                                              double& c4);
