local total = 0

local function clamp(v, lo, hi)
  if v < lo then return lo end
  if v > hi then return hi end
  return v
end

local function mix(a, b)
  local t, u
  t = a * 31 + b
  u = t % 9973
  return u
end

local function weigh(s)
  local x, y
  x = mix(s, 7)
  y = clamp(x, 100, 9000)
  return (y + s) % 1000003
end

local function accumulate(n)
  local d, name
  d = weigh(n)
  name = "n"
  total = (total + d + #name) % 1000003
end

for i = 1, 500000 do accumulate(i) end
print(total)
