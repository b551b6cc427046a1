local function binomial(n, k)
  if k == 0 or k == n then return 1 end
  return binomial(n - 1, k - 1) + binomial(n - 1, k)
end

local function depth(n)
  if n == 0 then return 0 end
  return depth(n - 1) + 1
end

local total = binomial(23, 11)
for i = 1, 200 do total = total + depth(3000 + i) end
print(total)
