/*
 * Plans the start first, ends on a refusal before StartQt runs, and otherwise passes the same plan
 * on.
 */
#include "app/CalculatorRun.h"
#include "app/FontConfigPreload.h"
#include "app/QtStart.h"
#include "app/StartupPlan.h"

int main(int argc, char* argv[]) {
  const auto plan = calc::PlanThisStart();
  if (plan.refusal) return calc::Refuse(*plan.refusal);
  const auto qt = calc::StartQt(plan, argc > 0 ? argv[0] : nullptr);
  calc::FontConfigPreload fonts(qt);
  return calc::RunCalculator(qt, fonts, plan);
}
